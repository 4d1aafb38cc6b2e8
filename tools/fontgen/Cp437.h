#pragma once
#include <cstdint>

namespace fontgen {

// The Unicode code point each code page 437 code shows.
extern const uint32_t cp437ToUnicode[256];

}  // namespace fontgen
