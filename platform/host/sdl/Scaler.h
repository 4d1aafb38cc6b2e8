#pragma once
// Nearest-neighbour scaling of the page picture into the window's own
// pixels, one changed rectangle at a time: a pointer's move costs a few
// hundred window pixels, not the whole window. Repeated rows are copied,
// not computed again.

#include <cstdint>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/sdl/Letterbox.h"

namespace host::sdl {

class Scaler {
public:
    // Where the page goes in the window (see letterbox()).
    void setLayout(int pageW, int pageH, const ScreenRect& view);
    const ScreenRect& view() const { return view_; }
    int pageW() const { return pageW_; }
    int pageH() const { return pageH_; }

    // The window pixels that show the page rectangle `r`.
    ScreenRect windowRect(const DirtyRect& r) const;
    // Draws page rectangle `r` of `page` (pageW x pageH, 0x00RRGGBB) into a
    // 32-bit window picture of `pitchBytes` per row; returns the window
    // rectangle it wrote.
    ScreenRect draw(const uint32_t* page, const DirtyRect& r, uint8_t* window, int pitchBytes) const;

private:
    int pageW_ = 0;
    int pageH_ = 0;
    ScreenRect view_;
    std::vector<int> sourceColumn_;   // per window column of the view
    std::vector<int> sourceRow_;      // per window row of the view
};

}  // namespace host::sdl
