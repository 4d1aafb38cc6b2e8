#include "flagora/Animation.h"

#include <algorithm>

namespace flagora {

namespace {

bool overlaps(int x, int y, const win::Rect& r) {
    return x < r.right && x + flagSize > r.left && y < r.bottom && y + flagSize > r.top;
}

}  // namespace

Animation& animation() {
    static Animation a;
    return a;
}

void startAnimation(Animation& a, int clientWidth, int clientHeight, int count) {
    a.maxX = clientWidth - flagSize;
    a.maxY = clientHeight - flagSize;
    a.offscreen = std::make_unique<win::Bitmap>(a.step + flagSize, a.step + flagSize);
    a.flags.clear();
    for (int i = 0; i < count; ++i) a.flags.create(a.step, a.maxX, a.maxY, a.random);
}

void resizeAnimation(Animation& a, int clientWidth, int clientHeight) {
    const int oldX = a.maxX, oldY = a.maxY;
    a.maxX = clientWidth - flagSize;
    a.maxY = clientHeight - flagSize;
    // Each flag keeps its place relative to the area, so they spread over
    // a larger one and stay whole in a smaller one.
    const auto relay = [](int16_t v, int oldMax, int newMax) {
        const int room = std::max(newMax, 0);
        const long long moved = oldMax > 0 ? static_cast<long long>(v) * room / oldMax : v;
        return static_cast<int16_t>(std::clamp<long long>(moved, 0, room));
    };
    for (FlagSprite* f = a.flags.head(); f != nullptr; f = f->next.get()) {
        f->x = relay(f->x, oldX, a.maxX);
        f->y = relay(f->y, oldY, a.maxY);
        f->px = relay(f->px, oldX, a.maxX);
        f->py = relay(f->py, oldY, a.maxY);
    }
}

void drawSprite(Animation& a, const FlagSprite& p, win::DeviceContext& screen, const win::DeviceContext& image) {
    if (!a.offscreen) return;
    const int side = a.step + flagSize;
    const win::Rect r{std::min(p.px, p.x), std::min(p.py, p.y), std::min(p.px, p.x) + side, std::min(p.py, p.y) + side};
    win::DeviceContext off;
    off.selectBitmap(a.offscreen.get());
    // The square is addressed in screen coordinates.
    off.setWindowOrg(r.left, r.top);
    off.fill(r, win::getStockObject(win::BLACK_BRUSH).colour);
    bool afterP = false;
    for (const FlagSprite* q = a.flags.head(); q != nullptr; q = q->next.get()) {
        // Sprites up to p are shown at their new place already; those after it
        // still at the old one, with the old picture if it just changed.
        const int qx = afterP ? q->px : q->x;
        const int qy = afterP ? q->py : q->y;
        const int picture = afterP && q->count == 0 ? q->pframe : q->frame;
        if (q == &p) afterP = true;
        if (!overlaps(qx, qy, r)) continue;
        const int row = flagSize * picture;
        win::bitBlt(off, qx, qy, flagSize, flagSize, image, flagSize, row, win::SRCAND);
        win::bitBlt(off, qx, qy, flagSize, flagSize, image, 0, row, win::SRCPAINT);
    }
    win::bitBlt(screen, r.left, r.top, side, side, off, r.left, r.top, win::SRCCOPY);
}

void tick(Animation& a, win::DeviceContext& screen, const win::DeviceContext& image) {
    for (const FlagSprite* s = a.flags.head(); s != nullptr; s = s->next.get()) drawSprite(a, *s, screen, image);
    for (FlagSprite* s = a.flags.head(); s != nullptr; s = s->next.get())
        updateSprite(*s, a.step, a.maxX, a.maxY, a.random);
}

}  // namespace flagora
