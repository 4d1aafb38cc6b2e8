#pragma once
// Device-independent bitmaps as the resource compiler stored them: a BMP
// file image, uncompressed, 4 or 8 bits per pixel. Colours are mapped to the
// nearest entry of the standard 16-colour palette, which the saver's
// surfaces use.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Bitmap.h"

namespace win {

// The picture, or false with `error` saying what was wrong. Sizes, counts
// and offsets are checked before they are used.
bool decodeDib(const uint8_t* data, size_t size, Bitmap& out, std::string& error);

// A 4-bit BMP file of an indexed bitmap (indices 0..15) with the standard
// palette: what the art tool writes.
std::vector<uint8_t> encodeDib4(const Bitmap& bitmap);

// The standard 16-colour palette in 8-bit components.
extern const uint8_t standardPalette[16][3];

}  // namespace win
