/*
 * Integer arithmetic that places a page in an output and maps positions back. logicalSize gives
 * the shape that letterbox, fillHeight and initialScale take as logicalW and logicalH; the
 * rectangle from either placement is the view outputToPage needs to undo it. Nothing here keeps
 * state, and products that could outgrow an int are mostly taken in long long.
 */
#include "platform/host/sdl/Letterbox.h"

#include <algorithm>

namespace host::sdl {

ScreenRect common(const ScreenRect& a, const ScreenRect& b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int w = std::min(a.x + a.w, b.x + b.w) - x, h = std::min(a.y + a.h, b.y + b.h) - y;
    // Rectangles that merely touch give a width or height of 0, so they count as sharing nothing.
    return w > 0 && h > 0 ? ScreenRect{x, y, w, h} : ScreenRect{};
}

void logicalSize(int pageW, int pageH, int aspectW, int aspectH, int& w, int& h) {
    w = std::max(pageW, 1);
    h = std::max(pageH, 1);
    if (aspectW <= 0 || aspectH <= 0) return;
    // Round to the nearest pixel; only stretch, so no page row is ever lost.
    const long long tallH = (static_cast<long long>(w) * aspectH + aspectW / 2) / aspectW;
    // 320x200 at 4:3 gives tallH 240, so the height grows; 320x400 also gives 240, too short, so
    // the width becomes 533 instead.
    if (tallH >= h) {
        h = static_cast<int>(tallH);
    } else {
        w = static_cast<int>((static_cast<long long>(h) * aspectW + aspectH / 2) / aspectH);
    }
}

ScreenRect letterbox(int outW, int outH, int logicalW, int logicalH) {
    ScreenRect r;
    if (outW <= 0 || outH <= 0 || logicalW <= 0 || logicalH <= 0) return r;
    // Whole division drops the remainder: 320x240 in 1920x1080 gives min(6, 4) = 4, so 1280x960 at
    // (320, 60). A 0 means not even one step fits.
    const int scale = std::min(outW / logicalW, outH / logicalH);
    if (scale >= 1) {
        r.w = logicalW * scale;
        r.h = logicalH * scale;
    } else if (static_cast<long long>(outW) * logicalH <= static_cast<long long>(outH) * logicalW) {
        r.w = outW;
        r.h = std::max(1, static_cast<int>(static_cast<long long>(outW) * logicalH / logicalW));
    } else {
        r.h = outH;
        r.w = std::max(1, static_cast<int>(static_cast<long long>(outH) * logicalW / logicalH));
    }
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

ScreenRect fillHeight(int outW, int outH, int logicalW, int logicalH) {
    ScreenRect r;
    if (outW <= 0 || outH <= 0 || logicalW <= 0 || logicalH <= 0) return r;
    r.h = outH;
    r.w = static_cast<int>((static_cast<long long>(outH) * logicalW + logicalH / 2) / logicalH);
    // 640x480 in 1280x1024 would need a width of 1365, so the width stays 1280 and the height
    // becomes 960, with y at 32.
    if (r.w > outW) {
        r.w = outW;
        r.h = std::max(1, static_cast<int>((static_cast<long long>(outW) * logicalH + logicalW / 2) / logicalW));
    }
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

void outputToPage(const ScreenRect& view, int pageW, int pageH, int outX, int outY, int& pageX, int& pageY) {
    if (view.w <= 0 || view.h <= 0 || pageW <= 0 || pageH <= 0) {
        pageX = 0;
        pageY = 0;
        return;
    }
    // Floor division so that positions left of or above the picture clamp to 0.
    const auto toPage = [](int offset, int viewSize, int pageSize) {
        const long long scaled = static_cast<long long>(offset) * pageSize;
        long long p = scaled / viewSize;
        if (scaled < 0 && scaled % viewSize != 0) --p;
        // The view's far edge is one past the last pixel: offset 1280 of 1280 on a 320 page gives
        // 320, held to 319.
        return static_cast<int>(std::clamp<long long>(p, 0, pageSize - 1));
    };
    pageX = toPage(outX - view.x, view.w, pageW);
    pageY = toPage(outY - view.y, view.h, pageH);
}

int initialScale(int logicalW, int logicalH, int usableW, int usableH) {
    if (logicalW <= 0 || logicalH <= 0) return 1;
    // A logicalH above 960 divides to 0, hence the floor of 1, which is returned even where one
    // step exceeds the desktop.
    int scale = std::max(1, 960 / logicalH);
    while (scale > 1 && (logicalW * scale > usableW || logicalH * scale > usableH)) --scale;
    return scale;
}

}  // namespace host::sdl
