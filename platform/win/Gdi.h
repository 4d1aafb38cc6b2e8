#pragma once
// Device contexts over surfaces. A surface is an indexed bitmap: a memory
// bitmap, or the screen (page 0 of the video memory the context is made
// over; the window manager's screenDC gives the machine's). Transfers work
// on the palette indices themselves, which with the 16-colour palette is
// what the old 4-plane display did: AND with white (15) keeps, AND with
// black (0) clears, OR paints.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/win/Bitmap.h"
#include "platform/win/WinTypes.h"

namespace platform {
class Video;
}

namespace win {

struct Brush {
    uint8_t colour = clBlack;
};

enum StockObject { BLACK_BRUSH, WHITE_BRUSH, GRAY_BRUSH, LTGRAY_BRUSH };
Brush getStockObject(StockObject which);

class DeviceContext {
public:
    // A memory context; it draws into nothing until a bitmap is selected.
    DeviceContext() = default;
    // Page 0 of `screen`, drawn in coordinates relative to `client` and
    // clipped to it (screen coordinates). The video memory must outlive the
    // context.
    static DeviceContext forScreen(platform::Video& screen, const Rect& client);
    // Leaves a part of the screen out of a screen context's drawing
    // (screen coordinates): the windows that lie over the one drawing.
    void exclude(const Rect& screenRect);

    bool isScreen() const { return screen_ != nullptr; }
    // Selects the bitmap a memory context draws into; returns the previous
    // one (nullptr first). Ignored on a screen context.
    Bitmap* selectBitmap(Bitmap* bitmap);
    Bitmap* bitmap() const { return bitmap_; }
    // Logical (x, y) maps to the surface's (0, 0) of this context.
    void setWindowOrg(int x, int y);
    Point windowOrg() const { return org_; }

    // The pixels, their size, and the clip in surface coordinates. Null
    // pixels when there is nothing to draw into.
    uint8_t* pixels() const;
    int surfaceWidth() const;
    int surfaceHeight() const;
    Rect clip() const;
    // Logical to surface coordinates.
    Point toSurface(int x, int y) const { return {x - org_.x, y - org_.y}; }
    // Report a change on the surface, in surface coordinates (the screen
    // repaints only what changed).
    void touched(const Rect& surfaceRect) const;

    // Primitives in logical coordinates, clipped.
    void fill(const Rect& r, uint8_t colour);
    void frame(const Rect& r, uint8_t colour);  // one-pixel outline
    void setPixel(int x, int y, uint8_t colour);
    int getPixel(int x, int y) const;  // -1 outside or clipped
    // Calls `draw` with each part of `surfaceRect` that is not excluded.
    template <class Draw>
    void forEachVisiblePart(const Rect& surfaceRect, Draw&& draw) const {
        visibleParts(surfaceRect, 0, draw);
    }

private:
    template <class Draw>
    void visibleParts(const Rect& r, size_t from, Draw& draw) const;

    platform::Video* screen_ = nullptr;
    Rect screenClip_;  // surface coordinates, screen contexts only
    std::vector<Rect> excluded_;
    Bitmap* bitmap_ = nullptr;
    Point org_;
};

// The parts of `r` outside excluded rectangles `from` on: the rectangle
// above, below, left and right of the first one that cuts it.
template <class Draw>
void DeviceContext::visibleParts(const Rect& r, size_t from, Draw& draw) const {
    if (r.empty()) return;
    for (size_t i = from; i < excluded_.size(); ++i) {
        const Rect& e = excluded_[i];
        if (intersect(r, e).empty()) continue;
        visibleParts({r.left, r.top, r.right, e.top}, i + 1, draw);
        visibleParts({r.left, e.bottom, r.right, r.bottom}, i + 1, draw);
        const int top = std::max(r.top, e.top), bottom = std::min(r.bottom, e.bottom);
        visibleParts({r.left, top, e.left, bottom}, i + 1, draw);
        visibleParts({e.right, top, r.right, bottom}, i + 1, draw);
        return;
    }
    draw(r);
}

// A memory context and a bitmap that suits `dc`.
std::unique_ptr<DeviceContext> createCompatibleDC(const DeviceContext* dc);
std::unique_ptr<Bitmap> createCompatibleBitmap(const DeviceContext& dc, int width, int height);

// Transfers w x h pixels from (sx, sy) of `src` to (x, y) of `dst`, both
// logical, clipped on both sides. False for an unknown operation or an empty
// source.
bool bitBlt(DeviceContext& dst, int x, int y, int w, int h, const DeviceContext& src, int sx, int sy, uint32_t rop);

int fillRect(DeviceContext& dc, const Rect& r, Brush brush);

}  // namespace win
