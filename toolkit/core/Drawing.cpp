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

void copyRect(const View& view, int x1, int y1, int x2, int y2, int dx, int dy, int fromPage, int toPage) {
    if (x1 < 0) {
        dx -= x1;
        x1 = 0;
    }
    x2 = std::min(x2, Screen::lastColumn());
    if (y1 < 0) {
        dy -= y1;
        y1 = 0;
    }
    y2 = std::min(y2, Screen::lastRow());

    const Rect& clip = view.clip;
    if (clip.a.x > dx) {
        x1 += clip.a.x - dx;
        dx = clip.a.x;
    }
    int right = dx + (x2 - x1);
    if (clip.b.x < right) {
        x2 -= right - clip.b.x;
        right = clip.b.x;
    }
    if (clip.a.y > dy) {
        y1 += clip.a.y - dy;
        dy = clip.a.y;
    }
    int bottom = dy + (y2 - y1);
    if (clip.b.y < bottom) {
        y2 -= bottom - clip.b.y;
        bottom = clip.b.y;
    }
    if (x1 >= x2 || y1 >= y2 || dx >= right || dy >= bottom) return;

    const int activePage = gfx::getPage();
    gfx::copyRect(fromPage, x1, y1, x2, y2, toPage, dx, dy);
    gfx::setPage(activePage);
}

int visibleLength(std::string_view text, char marker) {
    return static_cast<int>(text.size() - static_cast<size_t>(std::count(text.begin(), text.end(), marker)));
}

void setFont(int height) {
    gfx::setFont(height);
    reapplyPointer();
}

}  // namespace toolkit
