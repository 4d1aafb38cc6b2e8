#include "platform/Process.h"

#include <cstdlib>

namespace platform {

namespace {

// Deliberately not derived from std::exception: program code that catches
// std::exception for its own reasons must not swallow an exit.
struct ProgramExit {
    int code;
};

int g_runDepth = 0;

struct RunDepth {
    RunDepth() { ++g_runDepth; }
    ~RunDepth() { --g_runDepth; }
    RunDepth(const RunDepth&) = delete;
    RunDepth& operator=(const RunDepth&) = delete;
};

}  // namespace

void exitProgram(int code) {
    if (g_runDepth == 0) std::exit(code);
    throw ProgramExit{code};
}

int runProgram(const std::function<int()>& body) {
    const RunDepth depth;
    try {
        return body();
    } catch (const ProgramExit& e) {
        return e.code;
    }
}

}  // namespace platform
