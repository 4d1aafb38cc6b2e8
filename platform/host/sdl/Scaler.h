#pragma once
// Scaling of the page picture into the window's own pixels, one changed
// rectangle at a time: a pointer's move costs a few hundred window pixels,
// not the whole window. Repeated rows are copied, not computed again.
// Nearest neighbour; or, for a picture filling a screen at no whole
// multiple of its size, smooth: as if scaled by the largest whole step
// first and then bilinearly the rest of the way, so that each page pixel
// stays a sharp block and only the seams between blocks are blended.

#include <cstdint>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/sdl/Letterbox.h"

namespace host::sdl {

class Scaler {
public:
    // Where the page goes in the window (see letterbox() and fillHeight()).
    void setLayout(int pageW, int pageH, const ScreenRect& view, bool smooth = false);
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
    // Per window column (row) of the view: the page column (row) shown,
    // and in smooth scaling the next one blended in by weight / 256.
    struct Tap {
        int source = 0;
        int next = 0;
        uint32_t weight = 0;
    };
    static std::vector<Tap> taps(int viewSize, int pageSize, bool smooth);
    ScreenRect drawSmooth(const uint32_t* page, const ScreenRect& w, uint8_t* window, int pitchBytes) const;

    bool smooth_ = false;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
};

}  // namespace host::sdl
