#pragma once
// An indexed bitmap, the surface of the saver's drawing and what its bitmap
// files hold, and the colours of the standard palette it is painted in.
// Nothing here draws: it stands on its own, so a tool can fill and write
// bitmaps without the rest of the Windows-like layer.

#include <cstdint>
#include <vector>

namespace win {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;  // width * height indices, top row first

    Bitmap() = default;
    Bitmap(int w, int h, uint8_t fill = 0);
    int at(int x, int y) const;  // -1 outside
};

// Colours of the 16-colour palette the controls use.
enum Colour : uint8_t {
    clBlack = 0,
    clBlue = 1,
    clCyan = 3,
    clGrey = 7,
    clDarkGrey = 8,
    clWhite = 15,
};

}  // namespace win
