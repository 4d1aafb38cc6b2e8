/*
 * Page pixels are mapped to window pixels through the SDL host's own letterbox arithmetic.
 */
#include "tests/support/PageInWindow.h"

#include "platform/host/sdl/Letterbox.h"

namespace realwindow {

void PageInWindow::toWindow(int px, int py, int& wx, int& wy) const {
    int lw = 0, lh = 0;
    host::sdl::logicalSize(pageW, pageH, 4, 3, lw, lh);
    const host::sdl::ScreenRect v = host::sdl::letterbox(windowW, windowH, lw, lh);
    // The odd numerator aims at the pixel's centre: pageW 640, v.w 1280 and px 10 give 21 * 1280 /
    // 1280 = 21.
    wx = v.x + static_cast<int>((2LL * px + 1) * v.w / (2LL * pageW));
    wy = v.y + static_cast<int>((2LL * py + 1) * v.h / (2LL * pageH));
}

uint32_t PageInWindow::at(const Picture& shot, int px, int py) const {
    int wx = 0, wy = 0;
    toWindow(px, py, wx, wy);
    return shot.at(wx, wy);
}

}  // namespace realwindow
