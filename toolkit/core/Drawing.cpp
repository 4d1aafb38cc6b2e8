/*
 * Turns bevels, page copies, marked titles and font changes into platform::gfx calls, holding no
 * data itself. The functions do move shared graphics state: drawBevel and drawHotText leave their
 * last colour set, while copyRect puts the active page back.
 */
#include "toolkit/core/Drawing.h"

#include <algorithm>

#include "platform/video/Graphics.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/View.h"

namespace gfx = platform::gfx;

namespace toolkit {

void drawBevel(int light, int dark, int style, int x1, int y1, int x2, int y2, int thickness) {
    const int topLeft = style == bevelRaised ? light : dark;
    const int bottomRight = style == bevelRaised ? dark : light;
    gfx::setColour(topLeft);
    for (int i = 0; i < thickness; ++i) {
        // The left edge stops one pixel above the bottom-left corner, which belongs to the second
        // colour; the top-right corner belongs to the first.
        gfx::moveTo(x1 + i, y2 - i - 1);
        gfx::lineTo(x1 + i, y1 + i);
        gfx::lineTo(x2 - i, y1 + i);
    }
    gfx::setColour(bottomRight);
    for (int i = 0; i < thickness; ++i) {
        gfx::moveTo(x2 - i, y1 + i + 1);
        gfx::lineTo(x2 - i, y2 - i);
        gfx::lineTo(x1 + i, y2 - i);
    }
}

namespace {

// One axis of copyRect: the source [low, high] going to `to`, clipped to the
// screen's [0, last] at the source and to [clipLow, clipHigh] at the
// destination. Leaves `toEnd` at the last destination coordinate.
void clipAxis(int& low, int& high, int& to, int& toEnd, int last, int clipLow, int clipHigh) {
    // With low = -5 and to = 10 the source starts at 0 and lands at 15, so the visible part keeps
    // its place.
    if (low < 0) {
        to -= low;
        low = 0;
    }
    high = std::min(high, last);
    if (clipLow > to) {
        low += clipLow - to;
        to = clipLow;
    }
    toEnd = to + (high - low);
    // Going on with high = 50: toEnd is 65, and a clipHigh of 60 cuts high to 45. An axis wholly
    // outside ends with low above high, which copyRect tests for.
    if (clipHigh < toEnd) {
        high -= toEnd - clipHigh;
        toEnd = clipHigh;
    }
}

}  // namespace

void copyRect(const View& view, int x1, int y1, int x2, int y2, int dx, int dy, int fromPage, int toPage) {
    int right = 0;
    int bottom = 0;
    clipAxis(x1, x2, dx, right, Screen::lastColumn(), view.clip.a.x, view.clip.b.x);
    clipAxis(y1, y2, dy, bottom, Screen::lastRow(), view.clip.a.y, view.clip.b.y);
    // A rectangle one pixel wide or high is not copied either.
    if (x1 >= x2 || y1 >= y2 || dx >= right || dy >= bottom) return;

    const int activePage = gfx::getPage();
    gfx::copyRect(fromPage, x1, y1, x2, y2, toPage, dx, dy);
    gfx::setPage(activePage);
}

void drawHotText(std::string_view text, int x, int baseline, int textColour, int hotColour) {
    const size_t mark = text.find('~');
    gfx::setJustify(-1, -1);
    gfx::moveTo(x, baseline);
    gfx::setColour(textColour);
    gfx::text(text.substr(0, mark));
    if (mark == std::string_view::npos || mark + 1 >= text.size()) return;
    gfx::setColour(hotColour);
    gfx::text(text.substr(mark + 1, 1));
    gfx::setColour(textColour);
    // In "E~x~it" mark is 1 and the closing tilde is at 3, so the rest starts at 4. Without a
    // closing tilde it starts right after the hot letter.
    const size_t rest = mark + 2 < text.size() && text[mark + 2] == '~' ? mark + 3 : mark + 2;
    if (rest < text.size()) gfx::text(text.substr(rest));
}

int visibleLength(std::string_view text, char marker) {
    return static_cast<int>(text.size() - static_cast<size_t>(std::count(text.begin(), text.end(), marker)));
}

void setFont(int height) {
    gfx::setFont(height);
    reapplyPointer();
}

}  // namespace toolkit
