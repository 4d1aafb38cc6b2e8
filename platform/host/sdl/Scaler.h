#pragma once
// Scaling of the page picture into the window's own pixels, one changed
// rectangle at a time: a pointer's move costs a few hundred window pixels,
// not the whole window. Repeated rows are copied, not computed again. The
// page's rows are converted as they are needed (PageRows): pixel for pixel
// straight into the window, else into one row piece that is then scaled.
// Nearest neighbour; or, for a picture filling a screen at no whole
// multiple of its size, smooth: as if scaled by the largest whole step
// first and then bilinearly the rest of the way, so that each page pixel
// stays a sharp block and only the seams between blocks are blended.

#include <cstdint>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/sdl/Letterbox.h"
#include "platform/host/sdl/PageRows.h"

namespace host::sdl {

class Scaler {
public:
    // Where the page goes in the window (see letterbox() and fillHeight()).
    void setLayout(int pageW, int pageH, const ScreenRect& view, bool smooth = false);
    const ScreenRect& view() const { return view_; }
    bool smooth() const { return smooth_; }
    int pageW() const { return pageW_; }
    int pageH() const { return pageH_; }

    // The window pixels that show the page rectangle `r`.
    ScreenRect windowRect(const DirtyRect& r) const;
    // The page pixels that the window pixels of `area` (inside the view)
    // show; with smooth scaling, those blended in too.
    ScreenRect pageArea(const ScreenRect& area) const;
    // The page column (false: row) each view column (row) shows.
    std::vector<int> sources(bool columns) const;
    // Draws page rectangle `r` of `page` (pageW x pageH) into a 32-bit
    // window picture of `pitchBytes` per row; returns the window rectangle
    // it wrote.
    ScreenRect draw(const PageRows& page, const DirtyRect& r, uint8_t* window, int pitchBytes);
    // Draws the window pixels of `area` (inside the view) into `out`, which
    // holds the area's top left pixel, `pitchBytes` a row: a picture
    // smaller than the window takes pieces of it wherever they fit.
    void drawArea(const PageRows& page, const ScreenRect& area, uint8_t* out, int pitchBytes);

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
    void drawSmooth(const PageRows& page, const ScreenRect& w, uint8_t* out, int pitchBytes);
    // Page row `y`, columns first_..last_, converted into one of the two
    // row pieces (not the one holding row `keep`); indexed from first_.
    const uint32_t* fetch(const PageRows& page, int y, int keep);

    bool smooth_ = false;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    // The page columns the rectangle being drawn reads, and the two row
    // pieces of them last converted (row -1: none).
    int first_ = 0;
    int last_ = -1;
    std::vector<uint32_t> piece_[2];
    int pieceRow_[2] = {-1, -1};
};

}  // namespace host::sdl
