/*
 * Copies the page, clip, colour and draw mode out of the draw state when built, so later changes
 * to that state do not reach an existing canvas. Drawing widens one touched rectangle, which flush
 * reports to Video.
 */
#include "platform/video/Canvas.h"

#include <climits>
#include <cstring>

#include "platform/Machine.h"

namespace platform::gfx {

Video& currentVideo() { return machine().video(); }

// The touched rectangle starts inside out, so the first touch sets all four sides and an untouched
// canvas reports nothing.
Canvas::Canvas(Video& video)
    : video_(video),
      page_(video.drawState().page),
      pixels_(video.graphics() ? video.page(page_) : nullptr),
      width_(video.width()),
      height_(video.height()),
      dx1_(INT_MAX),
      dy1_(INT_MAX),
      dx2_(INT_MIN),
      dy2_(INT_MIN) {
    const DrawState& s = video.drawState();
    cx1_ = std::max(s.clipX1, 0);
    cy1_ = std::max(s.clipY1, 0);
    cx2_ = std::min(s.clipX2, width_ - 1);
    cy2_ = std::min(s.clipY2, height_ - 1);
    mask_ = video.mode() == modeVga16 ? 0x0F : 0xFF;
    // With the 0x0F mask, colour 20 is stored as 4.
    colour_ = static_cast<uint8_t>(s.colour & mask_);
    xorMode_ = s.exclusiveOr;
    if (!pixels_) {
        // Nothing to draw on: an empty clip turns every operation into a no-op.
        cx1_ = cy1_ = 0;
        cx2_ = cy2_ = -1;
    }
}

void Canvas::span(int y, int x1, int x2) {
    if (y < cy1_ || y > cy2_) return;
    x1 = std::max(x1, cx1_);
    x2 = std::min(x2, cx2_);
    // Catches runs given backwards as well as those wholly outside the clip.
    if (x2 < x1) return;
    uint8_t* row = pixels_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
    if (xorMode_) {
        for (int x = x1; x <= x2; ++x) row[x] ^= colour_;
    } else {
        std::memset(row + x1, colour_, static_cast<size_t>(x2 - x1 + 1));
    }
    touch(x1, y, x2, y);
}

void Canvas::flush() {
    if (dx2_ >= dx1_ && dy2_ >= dy1_) video_.markDirty(page_, dx1_, dy1_, dx2_, dy2_);
    // Starting afresh keeps the destructor's flush from reporting the same rectangle again.
    dx1_ = dy1_ = INT_MAX;
    dx2_ = dy2_ = INT_MIN;
}

}  // namespace platform::gfx
