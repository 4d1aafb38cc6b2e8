/*
 * Holds palette indices row by row, with reads checked against the edges.
 */
#include "platform/win/Bitmap.h"

#include <algorithm>
#include <cstddef>

namespace win {

// Sizing bits from the clamped members works because they are declared first.
Bitmap::Bitmap(int w, int h, uint8_t fill)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      bits(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

int Bitmap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

}  // namespace win
