#pragma once
// Where the page goes in the window: the mode's picture shape at a whole
// number of window pixels per step, centred, with black bars around it.
// A 640x480 page is square-pixelled; a 320x200 page filled a 4:3 monitor,
// so one scale step of it is 320x240 and each page row is 1.2 rows tall.

namespace host::sdl {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The pixels two rectangles share; empty (0 x 0) when none.
ScreenRect common(const ScreenRect& a, const ScreenRect& b);

// The picture's size at one scale step: the page widened or heightened to
// the monitor's aspect, never made smaller than the page.
void logicalSize(int pageW, int pageH, int aspectW, int aspectH, int& w, int& h);

// The picture inside an output of outW x outH: the largest whole multiple
// of the logical size that fits; an output smaller than one step gets the
// picture shrunk to fit with its shape kept.
ScreenRect letterbox(int outW, int outH, int logicalW, int logicalH);

// The picture filling the output's height (or its width, for an output
// narrower than the picture's shape), its shape kept, centred.
ScreenRect fillHeight(int outW, int outH, int logicalW, int logicalH);

// The page pixel under an output position, clamped to the page (the bars
// map to the nearest edge).
void outputToPage(const ScreenRect& view, int pageW, int pageH, int outX, int outY, int& pageX, int& pageY);

// Scale step for a new window: the steps that make it about 960 rows tall,
// fewer when the usable desktop is smaller, at least one.
int initialScale(int logicalW, int logicalH, int usableW, int usableH);

}  // namespace host::sdl
