#pragma once
// PNG files of pages and pictures, for screenshots and the asset tools.

#include <cstdint>
#include <string>

namespace host {

// An 8-bit indexed PNG with a 256-entry palette given in 6-bit components
// (0..63). Each component is widened to 8 bits as (v << 2) | (v >> 4), so
// 0 stays 0 and 63 becomes 255. False when the file cannot be written or
// the arguments make no picture.
bool writeIndexedPng(const std::string& path, int width, int height, const uint8_t* indices,
                     const uint8_t* palette6bit);

// An 8-bit RGB PNG, `rgb` holding width * height triples, top row first.
bool writeRgbPng(const std::string& path, int width, int height, const uint8_t* rgb);

}  // namespace host
