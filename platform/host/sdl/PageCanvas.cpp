#include "platform/host/sdl/PageCanvas.h"

#include <algorithm>
#include <cstring>

namespace host::sdl {

namespace {

uint32_t expand6(uint8_t v) {
    v &= 63;
    // Replicate the top bits so that 63 becomes 255, not 252.
    return static_cast<uint32_t>((v << 2) | (v >> 4));
}

bool intersects(const DirtyRect& a, const DirtyRect& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

}  // namespace

DirtyRect PageCanvas::pointerRect(const PointerImage& p) const {
    if (!p.visible) return {};
    DirtyRect r{p.x - p.hotX, p.y - p.hotY, p.x - p.hotX + 15, p.y - p.hotY + 15};
    r.x1 = std::max(r.x1, 0);
    r.y1 = std::max(r.y1, 0);
    r.x2 = std::min(r.x2, width_ - 1);
    r.y2 = std::min(r.y2, height_ - 1);
    return r;
}

void PageCanvas::addRect(DirtyRect r) {
    if (r.empty()) return;
    // Overlapping pieces (the pointer's old and new place, mostly) go up as
    // one, so no pixel is converted and uploaded twice.
    for (size_t i = 0; i < changed_.size();) {
        if (intersects(changed_[i], r)) {
            r.x1 = std::min(r.x1, changed_[i].x1);
            r.y1 = std::min(r.y1, changed_[i].y1);
            r.x2 = std::max(r.x2, changed_[i].x2);
            r.y2 = std::max(r.y2, changed_[i].y2);
            changed_.erase(changed_.begin() + static_cast<long>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    changed_.push_back(r);
}

const std::vector<DirtyRect>& PageCanvas::update(const Frame& frame) {
    changed_.clear();
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels == nullptr) return changed_;

    bool all = false;
    if (frame.width != width_ || frame.height != height_ || frame.modeChanged) {
        width_ = frame.width;
        height_ = frame.height;
        const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
        rgb_.assign(n, 0);
        indices_.assign(n, 0);
        lastPointer_ = {};
        all = true;
    }
    aspectW_ = frame.aspectW;
    aspectH_ = frame.aspectH;
    if (frame.palette != nullptr && (frame.paletteChanged || all)) {
        std::memcpy(palette6_.data(), frame.palette, palette6_.size());
        for (size_t i = 0; i < 256; ++i) {
            lut_[i] = (expand6(palette6_[i * 3]) << 16) | (expand6(palette6_[i * 3 + 1]) << 8) |
                      expand6(palette6_[i * 3 + 2]);
        }
        all = true;
    }

    DirtyRect dirty = frame.dirty;
    if (all) {
        dirty = {0, 0, width_ - 1, height_ - 1};
    } else if (!dirty.empty()) {
        dirty.x1 = std::max(dirty.x1, 0);
        dirty.y1 = std::max(dirty.y1, 0);
        dirty.x2 = std::min(dirty.x2, width_ - 1);
        dirty.y2 = std::min(dirty.y2, height_ - 1);
    }
    if (!dirty.empty()) {
        const size_t span = static_cast<size_t>(dirty.x2 - dirty.x1 + 1);
        for (int y = dirty.y1; y <= dirty.y2; ++y) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(dirty.x1);
            std::memcpy(&indices_[at], frame.pixels + at, span);
        }
    }

    addRect(dirty);
    addRect(pointerRect(lastPointer_));
    addRect(pointerRect(frame.pointer));
    for (const DirtyRect& r : changed_) convert(r);
    drawPointer(frame.pointer);
    lastPointer_ = frame.pointer;
    return changed_;
}

void PageCanvas::convert(const DirtyRect& r) {
    // A local copy of the table: the compiler cannot otherwise rule out
    // that the stores change it and reloads it for every pixel.
    std::array<uint32_t, 256> lut = lut_;
    const size_t span = static_cast<size_t>(r.x2 - r.x1 + 1);
    for (int y = r.y1; y <= r.y2; ++y) {
        const size_t first = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(r.x1);
        const uint8_t* src = &indices_[first];
        uint32_t* dst = &rgb_[first];
        for (size_t i = 0; i < span; ++i) dst[i] = lut[src[i]];
    }
}

void PageCanvas::drawPointer(const PointerImage& p) {
    const DirtyRect r = pointerRect(p);
    if (r.empty()) return;
    const int left = p.x - p.hotX;
    const int top = p.y - p.hotY;
    for (int y = r.y1; y <= r.y2; ++y) {
        const int row = y - top;
        const uint16_t screen = p.screenMask[row];
        const uint16_t cursor = p.cursorMask[row];
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_);
        for (int x = r.x1; x <= r.x2; ++x) {
            const int bit = 15 - (x - left);
            const uint8_t kept = ((screen >> bit) & 1) ? indices_[at + static_cast<size_t>(x)] : 0;
            const uint8_t flip = ((cursor >> bit) & 1) ? p.xorColour : 0;
            rgb_[at + static_cast<size_t>(x)] = lut_[static_cast<uint8_t>(kept ^ flip)];
        }
    }
}

}  // namespace host::sdl
