/*
 * Fills rectangles and copies pixels through device contexts that stand for either page 0 of the
 * screen or a selected bitmap. Logical coordinates become surface coordinates by subtracting org_,
 * are cut to clip(), and then go to forEachVisiblePart, whose parts are drawn and, on the screen,
 * marked dirty. frame, setPixel and fillRect rest on fill, so the clipping there covers them;
 * bitBlt takes the same steps for two surfaces at once.
 */
#include "platform/win/Gdi.h"

#include <algorithm>

#include "platform/video/Video.h"

namespace win {

Rect intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet would give crossed edges; callers get a default Rect instead.
    if (r.empty()) return {};
    return r;
}

Rect offsetRect(const Rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

Brush getStockObject(StockObject which) {
    switch (which) {
        case WHITE_BRUSH:
            return {clWhite};
        case GRAY_BRUSH:
            return {clDarkGrey};
        case LTGRAY_BRUSH:
            return {clGrey};
        case BLACK_BRUSH:
            // Leaves the switch for the return below, which also serves values outside the list.
            break;
    }
    return {clBlack};
}

DeviceContext DeviceContext::forScreen(platform::Video& screen, const Rect& client) {
    DeviceContext dc;
    dc.screen_ = &screen;
    dc.screenClip_ = client;
    // The origin is subtracted later, so it is negated here: with client.left 100, logical x 5
    // lands on 5 - (-100) = 105.
    dc.org_ = {-client.left, -client.top};
    return dc;
}

// Takes screen coordinates; a bitmap context ignores the call.
void DeviceContext::exclude(const Rect& screenRect) {
    if (isScreen() && !screenRect.empty()) excluded_.push_back(screenRect);
}

// The previous bitmap is returned so that the caller can select it back; a screen context refuses
// and returns null.
Bitmap* DeviceContext::selectBitmap(Bitmap* bitmap) {
    if (isScreen()) return nullptr;
    Bitmap* old = bitmap_;
    bitmap_ = bitmap;
    return old;
}

void DeviceContext::setWindowOrg(int x, int y) {
    if (isScreen()) {
        // With client.left 100 and x 10, org_.x is -90, so logical 10 falls on the client's left
        // edge, 100.
        org_ = {x - screenClip_.left, y - screenClip_.top};
    } else {
        org_ = {x, y};
    }
}

uint8_t* DeviceContext::pixels() const {
    if (screen_ != nullptr) return screen_->page(0);
    return bitmap_ != nullptr && !bitmap_->bits.empty() ? bitmap_->bits.data() : nullptr;
}

int DeviceContext::surfaceWidth() const {
    if (screen_ != nullptr) return screen_->width();
    return bitmap_ != nullptr ? bitmap_->width : 0;
}

int DeviceContext::surfaceHeight() const {
    if (screen_ != nullptr) return screen_->height();
    return bitmap_ != nullptr ? bitmap_->height : 0;
}

Rect DeviceContext::clip() const {
    const Rect whole{0, 0, surfaceWidth(), surfaceHeight()};
    return isScreen() ? intersect(whole, screenClip_) : whole;
}

void DeviceContext::touched(const Rect& r) const {
    if (screen_ == nullptr || r.empty()) return;
    // markDirty takes the last column and row themselves, while a Rect ends one past them.
    screen_->markDirty(0, r.left, r.top, r.right - 1, r.bottom - 1);
}

void DeviceContext::fill(const Rect& r, uint8_t colour) {
    uint8_t* px = pixels();
    if (px == nullptr) return;
    // The row arithmetic below relies on this clipping to stay inside the surface.
    const Rect s = intersect(offsetRect(r, -org_.x, -org_.y), clip());
    if (s.empty()) return;
    const size_t stride = static_cast<size_t>(surfaceWidth());
    forEachVisiblePart(s, [&](const Rect& part) {
        uint8_t* const first = px + static_cast<size_t>(part.top) * stride;
        if (part.left == 0 && static_cast<size_t>(part.right) == stride) {
            // Whole rows lie one after another: one run.
            std::fill(first, first + static_cast<size_t>(part.height()) * stride, colour);
        } else {
            const size_t left = static_cast<size_t>(part.left), right = static_cast<size_t>(part.right);
            uint8_t* const end = first + static_cast<size_t>(part.height()) * stride;
            for (uint8_t* row = first; row != end; row += stride) std::fill(row + left, row + right, colour);
        }
        touched(part);
    });
}

void DeviceContext::frame(const Rect& r, uint8_t colour) {
    if (r.empty()) return;
    fill({r.left, r.top, r.right, r.top + 1}, colour);
    fill({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    fill({r.left, r.top, r.left + 1, r.bottom}, colour);
    fill({r.right - 1, r.top, r.right, r.bottom}, colour);
}

void DeviceContext::setPixel(int x, int y, uint8_t colour) { fill({x, y, x + 1, y + 1}, colour); }

int DeviceContext::getPixel(int x, int y) const {
    const uint8_t* px = pixels();
    const Point s = toSurface(x, y);
    if (px == nullptr || !clip().contains(s.x, s.y)) return -1;
    bool shown = false;
    // The callback runs only if the pixel is left visible, so a covered pixel reads as -1, like
    // one outside the clip.
    forEachVisiblePart({s.x, s.y, s.x + 1, s.y + 1}, [&](const Rect&) { shown = true; });
    if (!shown) return -1;
    return px[static_cast<size_t>(s.y) * static_cast<size_t>(surfaceWidth()) + static_cast<size_t>(s.x)];
}

std::unique_ptr<DeviceContext> createCompatibleDC(const DeviceContext* dc) {
    (void)dc;  // every surface holds palette indices: all are compatible
    return std::make_unique<DeviceContext>();
}

std::unique_ptr<Bitmap> createCompatibleBitmap(const DeviceContext& dc, int width, int height) {
    (void)dc;
    if (width <= 0 || height <= 0) return nullptr;
    return std::make_unique<Bitmap>(width, height);
}

bool bitBlt(DeviceContext& dst, int x, int y, int w, int h, const DeviceContext& src, int sx, int sy, uint32_t rop) {
    if (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT) return false;
    uint8_t* dpx = dst.pixels();
    const uint8_t* spx = src.pixels();
    if (dpx == nullptr || spx == nullptr || w <= 0 || h <= 0) return false;
    // Both rectangles in surface coordinates; clipping either side trims both.
    const Point d = dst.toSurface(x, y);
    const Point s = src.toSurface(sx, sy);
    Rect dr{d.x, d.y, d.x + w, d.y + h};
    // Copying 20 pixels from source x -5 to x 50 keeps source 0 to 15, and the next line trims the
    // destination to 55 to 70 to match.
    const Rect sr = intersect({s.x, s.y, s.x + w, s.y + h}, src.clip());
    dr = intersect(dr, offsetRect(sr, d.x - s.x, d.y - s.y));
    dr = intersect(dr, dst.clip());
    // Nothing left to copy counts as success; false is for an unsupported rop, a missing surface
    // or an empty size.
    if (dr.empty()) return true;
    const size_t dstride = static_cast<size_t>(dst.surfaceWidth());
    const size_t sstride = static_cast<size_t>(src.surfaceWidth());
    // Added to a destination position, the shift gives the source position: in that example -5 -
    // 50 = -55, so 55 reads from 0.
    const int shiftX = s.x - d.x, shiftY = s.y - d.y;
    dst.forEachVisiblePart(dr, [&](const Rect& part) {
        // Everything the rows need in locals: the stores through bytes could
        // otherwise alias the captured values and have them read again each row.
        uint8_t* out = dpx + static_cast<size_t>(part.top) * dstride + static_cast<size_t>(part.left);
        const uint8_t* in =
            spx + static_cast<size_t>(part.top + shiftY) * sstride + static_cast<size_t>(part.left + shiftX);
        const size_t n = static_cast<size_t>(part.width()), outStep = dstride, inStep = sstride;
        const int rows = part.height();
        switch (rop) {
            case SRCCOPY:
                for (int r = 0; r < rows; ++r, out += outStep, in += inStep) std::copy(in, in + n, out);
                break;
            // ANDing with 0 clears a pixel to index 0 and 0xFF keeps it; a following SRCPAINT can
            // then put an image into the cleared pixels, its zero surroundings changing nothing.
            case SRCAND:
                for (int r = 0; r < rows; ++r, out += outStep, in += inStep)
                    for (size_t i = 0; i < n; ++i) out[i] &= in[i];
                break;
            default:
                for (int r = 0; r < rows; ++r, out += outStep, in += inStep)
                    for (size_t i = 0; i < n; ++i) out[i] |= in[i];
                break;
        }
        dst.touched(part);
    });
    return true;
}

int fillRect(DeviceContext& dc, const Rect& r, Brush brush) {
    dc.fill(r, brush.colour);
    // The result is 1 even when nothing was visible.
    return 1;
}

}  // namespace win
