// What a fuzz target insists on: a broken promise ends the run, so that
// the fuzzer keeps the input that broke it.
#pragma once

#include <cstdlib>

namespace fuzz {

inline void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace fuzz
