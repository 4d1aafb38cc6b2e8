#pragma once
// The one line rule every outline of the kit shares (lines, dashes and
// polygon edges), so a polygon's fill always covers the outline that
// line() draws along the same edges.
//
// Rule: Bresenham along the major axis (x when |dx| >= |dy|), both end
// points included. The pixels are always computed walking from the end
// with the smaller major coordinate, and a midpoint tie steps the minor
// coordinate; so line(a, b) and line(b, a) give the same pixels. Callers
// that care about order (dashes) get it from `reversed`.

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace platform::gfx {

// Calls visit(x, y) for every pixel, from (x0, y0) to (x1, y1) in the
// canonical direction. Returns true when that direction is the reverse of
// the one asked for.
// Coordinates are held to the programs' 16-bit range first, which bounds
// the walk and keeps the arithmetic exact.
template <typename Visit>
bool forEachLinePixel(int x0, int y0, int x1, int y1, Visit&& visit) {
    x0 = std::clamp(x0, -32768, 32767);
    y0 = std::clamp(y0, -32768, 32767);
    x1 = std::clamp(x1, -32768, 32767);
    y1 = std::clamp(y1, -32768, 32767);
    const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
    bool reversed = false;
    if ((xMajor && x1 < x0) || (!xMajor && y1 < y0)) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        reversed = true;
    }
    // Walk along the major axis a, stepping the minor axis b.
    int a = xMajor ? x0 : y0;
    int b = xMajor ? y0 : x0;
    const int aEnd = xMajor ? x1 : y1;
    const long long da = aEnd - a;
    const long long db = std::abs(xMajor ? y1 - y0 : x1 - x0);
    const int step = (xMajor ? y1 >= y0 : x1 >= x0) ? 1 : -1;
    long long err = 2 * db - da;
    for (;;) {
        if (xMajor) {
            visit(a, b);
        } else {
            visit(b, a);
        }
        if (a == aEnd) break;
        if (err >= 0) {
            b += step;
            err -= 2 * da;
        }
        err += 2 * db;
        ++a;
    }
    return reversed;
}

}  // namespace platform::gfx
