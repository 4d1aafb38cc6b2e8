#pragma once
// Where the SDL host puts a page in its window (scaled by whole steps,
// letterboxed, 320x200 stretched to 4:3), so that a test can aim the mouse
// at a page pixel and read a page pixel from a capture.

#include <cstdint>

#include "tests/support/VirtualDisplay.h"

namespace realwindow {

struct PageInWindow {
    int pageW = 0;
    int pageH = 0;
    int windowW = 0;
    int windowH = 0;

    // Where the centre of page pixel (px, py) lands in the window.
    void toWindow(int px, int py, int& wx, int& wy) const;
    // That pixel's colour in a capture of the window.
    uint32_t at(const Picture& shot, int px, int py) const;
};

}  // namespace realwindow
