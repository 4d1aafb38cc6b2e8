/*
 * Keeps a bounded list of inclusive rectangles that together cover everything added. Kept
 * rectangles may overlap, and after a merge one may contain another until a later add covers it.
 * Hence the list says where to redraw, not how many pixels changed.
 */
#include "platform/video/ChangedAreas.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

using host::DirtyRect;

bool contains(const DirtyRect& outer, const DirtyRect& inner) {
    return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.x2 >= inner.x2 && outer.y2 >= inner.y2;
}

DirtyRect around(const DirtyRect& a, const DirtyRect& b) {
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// Corners are inclusive, so 0..9 by 0..4 is 10 * 5 = 50.
long long area(const DirtyRect& r) { return static_cast<long long>(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1); }

}  // namespace

void ChangedAreas::add(const DirtyRect& r) {
    for (const DirtyRect& a : areas_)
        if (contains(a, r)) return;
    // Done before the size test, because dropping covered rectangles can make room for the new
    // one.
    std::erase_if(areas_, [&](const DirtyRect& a) { return contains(r, a); });
    if (areas_.size() < kMaxAreas) {
        areas_.push_back(r);
        return;
    }
    size_t best = 0;
    long long growth = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < areas_.size(); ++i) {
        // Widening 0..9 by 0..9 to take in 10..19 by 0..9 costs 200 - 100 = 100. On a tie the
        // earliest rectangle wins.
        const long long g = area(around(areas_[i], r)) - area(areas_[i]);
        if (g < growth) {
            growth = g;
            best = i;
        }
    }
    areas_[best] = around(areas_[best], r);
}

DirtyRect ChangedAreas::bounds() const {
    // The kept rectangles lose no pixel of those added, so the one around
    // them is the one around everything added.
    if (areas_.empty()) return {};
    DirtyRect all = areas_.front();
    for (const DirtyRect& a : areas_) all = around(all, a);
    return all;
}

std::vector<DirtyRect> ChangedAreas::take() {
    std::vector<DirtyRect> out;
    out.swap(areas_);
    return out;
}

}  // namespace platform
