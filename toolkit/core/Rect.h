#pragma once
// A rectangle given by two points. What `b` means depends on the user:
// containment treats it as the exclusive far corner, a clip rectangle as the
// inclusive one, and view constructors read it as a size.

#include <algorithm>

#include "toolkit/core/Point.h"

namespace toolkit {

struct Rect {
    Point a;
    Point b;

    constexpr Rect() = default;
    constexpr Rect(Point pa, Point pb) : a(pa), b(pb) {}
    constexpr Rect(int ax, int ay, int bx, int by) : a(ax, ay), b(bx, by) {}

    // Half-open: the column b.x and the row b.y are outside.
    constexpr bool contains(Point p) const { return a.x <= p.x && p.x < b.x && a.y <= p.y && p.y < b.y; }

    constexpr Rect intersect(const Rect& o) const {
        return Rect(std::max(a.x, o.a.x), std::max(a.y, o.a.y), std::min(b.x, o.b.x), std::min(b.y, o.b.y));
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace toolkit
