#pragma once
// The kit's view of the active page for one drawing call: where the pixels
// are, the clip rectangle already cut to the page, the colour as the mode
// stores it, and the change record for page 0. Every operation builds one,
// writes through it and reports the union of what it touched once, so a
// long line costs one markDirty rather than one per pixel.

#include <algorithm>
#include <cstdint>

#include "platform/video/Video.h"

namespace platform::gfx {

class Canvas {
public:
    explicit Canvas(Video& video);

    bool usable() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    int clipX1() const { return cx1_; }
    int clipY1() const { return cy1_; }
    int clipX2() const { return cx2_; }
    int clipY2() const { return cy2_; }
    bool inClip(int x, int y) const { return x >= cx1_ && x <= cx2_ && y >= cy1_ && y <= cy2_; }
    uint8_t colour() const { return colour_; }
    uint8_t mask() const { return mask_; }

    // One pixel in the current colour and draw mode, if inside the clip.
    void plot(int x, int y) {
        if (!inClip(x, y)) return;
        write(x, y, colour_);
    }
    // One pixel of `value` (masked to the mode) without the clip test.
    void write(int x, int y, uint8_t value) {
        uint8_t& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        value &= mask_;
        p = xorMode_ ? static_cast<uint8_t>(p ^ value) : value;
        touch(x, y, x, y);
    }
    // A run x1..x2 of row y in the current colour, clipped.
    void span(int y, int x1, int x2);

    void touch(int x1, int y1, int x2, int y2) {
        dx1_ = std::min(dx1_, x1);
        dy1_ = std::min(dy1_, y1);
        dx2_ = std::max(dx2_, x2);
        dy2_ = std::max(dy2_, y2);
    }
    // Hands the touched rectangle to Video; the destructor does it too.
    void flush();
    ~Canvas() { flush(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

private:
    Video& video_;
    int page_;
    uint8_t* pixels_;
    int width_;
    int height_;
    int cx1_, cy1_, cx2_, cy2_;
    uint8_t colour_;
    uint8_t mask_;
    bool xorMode_;
    int dx1_, dy1_, dx2_, dy2_;
};

// The Video of the current machine.
Video& currentVideo();

}  // namespace platform::gfx
