#pragma once
// The rectangles of a page drawn since it was last shown, kept apart so
// that a host sends only those (twenty moving flags are twenty squares, not
// the screen around them). A rectangle inside one already kept adds
// nothing; one that covers kept ones replaces them. Past `kMaxAreas` a new
// rectangle joins the kept one whose bounds it widens least, so the list
// stays short and never loses a pixel.

#include <vector>

#include "platform/host/Host.h"

namespace platform {

class ChangedAreas {
public:
    static constexpr size_t kMaxAreas = 32;

    // `r` must be clipped and not empty.
    void add(const host::DirtyRect& r);
    void clear() { areas_.clear(); }
    bool empty() const { return areas_.empty(); }
    const std::vector<host::DirtyRect>& areas() const { return areas_; }
    // One rectangle around them all (empty when there are none).
    host::DirtyRect bounds() const;
    // Hands the list over (leaving this one empty).
    std::vector<host::DirtyRect> take();

private:
    std::vector<host::DirtyRect> areas_;
};

}  // namespace platform
