#include "platform/video/Video.h"

#include <algorithm>

namespace platform {

Video::Video() = default;

void Video::setMode(int mode) {
    if (!modeAvailable(mode)) return;
    mode_ = mode;
    pages_.clear();
    switch (mode) {
        case modeVga16:
            width_ = 640;
            height_ = 480;
            addPages(2, 640 * 480);
            break;
        case modeVga256:
            width_ = 320;
            height_ = 200;
            addPages(4, 320 * 200);
            break;
        default:
            width_ = 0;
            height_ = 0;
            break;
    }
    loadDefaultPalette(*this, mode);
    draw_.reset(width_, height_, mode == modeVga256 ? 8 : 16);
    changed_.clear();
    if (graphics()) changed_.add({0, 0, width_ - 1, height_ - 1});
    modeChanged_ = true;
    paletteChanged_ = true;
}

void Video::setSurfaceMode(int width, int height) {
    mode_ = modeSurface;
    width_ = std::clamp(width, 1, 8192);
    height_ = std::clamp(height, 1, 8192);
    pages_.clear();
    addPages(1, static_cast<size_t>(width_) * static_cast<size_t>(height_));
    // The sixteen colours of the Windows display driver (half and full
    // intensity, light grey at three quarters), in 6-bit components.
    static constexpr uint8_t windows16[16][3] = {
        {0, 0, 0},    {0, 0, 32}, {0, 32, 0}, {0, 32, 32}, {32, 0, 0}, {32, 0, 32}, {32, 32, 0}, {48, 48, 48},
        {32, 32, 32}, {0, 0, 63}, {0, 63, 0}, {0, 63, 63}, {63, 0, 0}, {63, 0, 63}, {63, 63, 0}, {63, 63, 63},
    };
    loadDefaultPalette(*this, modeVga16);
    for (int i = 0; i < 16; ++i) setPaletteEntry(i, windows16[i][0], windows16[i][1], windows16[i][2]);
    draw_.reset(width_, height_, 16);
    changed_.clear();
    changed_.add({0, 0, width_ - 1, height_ - 1});
    modeChanged_ = true;
    paletteChanged_ = true;
}

void Video::addPages(int count, size_t size) {
    // Each made in place: filling one and copying it would touch twice the
    // memory (two more megabytes at a full-screen saver's start).
    for (int i = 0; i < count; ++i) pages_.push_back(std::make_shared<std::vector<uint8_t>>(size, uint8_t{0}));
}

uint8_t* Video::page(int p) {
    if (p < 0 || p >= pageCount()) return nullptr;
    return pages_[static_cast<size_t>(p)]->data();
}

const uint8_t* Video::page(int p) const {
    if (p < 0 || p >= pageCount()) return nullptr;
    return pages_[static_cast<size_t>(p)]->data();
}

void Video::markDirty(int p, int x1, int y1, int x2, int y2) {
    if (p != 0 || !graphics()) return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width_ - 1);
    y2 = std::min(y2, height_ - 1);
    if (x2 < x1 || y2 < y1) return;
    changed_.add({x1, y1, x2, y2});
}

void Video::setPaletteEntry(int index, uint8_t r, uint8_t g, uint8_t b) {
    if (index < 0 || index > 255) return;
    uint8_t* e = &palette_[static_cast<size_t>(index) * 3];
    r &= 63;
    g &= 63;
    b &= 63;
    if (e[0] == r && e[1] == g && e[2] == b) return;
    e[0] = r;
    e[1] = g;
    e[2] = b;
    paletteChanged_ = true;
}

void Video::paletteEntry(int index, uint8_t& r, uint8_t& g, uint8_t& b) const {
    if (index < 0 || index > 255) {
        r = g = b = 0;
        return;
    }
    const uint8_t* e = &palette_[static_cast<size_t>(index) * 3];
    r = e[0];
    g = e[1];
    b = e[2];
}

host::Frame Video::takeFrame() {
    host::Frame f;
    f.width = width_;
    f.height = height_;
    f.pixels = page(0);
    // The saver's page, the desktop's size, goes to the host itself instead
    // of being copied there (2 MB at 1920x1080). The fixed modes' pages are
    // small: the host copies them, and so always shows exactly the frames
    // presented.
    if (mode_ == modeSurface && !pages_.empty()) f.page = pages_.front();
    f.palette = palette_.data();
    f.dirty = changed_.bounds();
    f.areas = changed_.take();
    f.paletteChanged = paletteChanged_;
    f.modeChanged = modeChanged_;
    if (mode_ == modeVga16) {
        f.aspectW = 4;
        f.aspectH = 3;
    } else if (mode_ == modeSurface) {
        // Square pixels: the surface is made at the size of the desktop.
        f.aspectW = width_;
        f.aspectH = height_;
    }
    paletteChanged_ = false;
    modeChanged_ = false;
    return f;
}

namespace {

// The sixteen EGA colours as the VGA BIOS loads them (6-bit).
constexpr uint8_t kEga[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

}  // namespace

void loadDefaultPalette(Video& video, int mode) {
    for (int i = 0; i < 16; ++i) video.setPaletteEntry(i, kEga[i][0], kEga[i][1], kEga[i][2]);
    if (mode != modeVga256) {
        for (int i = 16; i < 256; ++i) video.setPaletteEntry(i, 0, 0, 0);
        return;
    }
    // 16..31: a grey ramp; 32..247: hue wheels at three brightness and three
    // saturation steps; the rest black, as the VGA BIOS sets mode 19 up.
    static constexpr uint8_t grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) video.setPaletteEntry(16 + i, grey[i], grey[i], grey[i]);
    int index = 32;
    static constexpr uint8_t levels[3][3] = {{0, 31, 63}, {31, 47, 63}, {45, 54, 63}};
    static constexpr uint8_t scale[3] = {63, 28, 16};
    for (int brightness = 0; brightness < 3; ++brightness) {
        for (int sat = 0; sat < 3; ++sat) {
            // 24 hues around the wheel, components in [lo, hi].
            const int hi = scale[brightness];
            const int lo = hi * levels[sat][0] / 63;
            const int mid1 = lo + (hi - lo) * 1 / 4, mid2 = lo + (hi - lo) / 2, mid3 = lo + (hi - lo) * 3 / 4;
            const int ramp[5] = {lo, mid1, mid2, mid3, hi};
            for (int h = 0; h < 24; ++h) {
                int seg = h / 4, k = h % 4;
                int r = 0, g = 0, b = 0;
                switch (seg) {
                    case 0:
                        r = hi;
                        g = lo;
                        b = ramp[4 - k];
                        if (k == 0) b = hi;
                        break;
                    case 1:
                        r = hi;
                        g = ramp[k];
                        b = lo;
                        break;
                    case 2:
                        r = ramp[4 - k];
                        g = hi;
                        b = lo;
                        break;
                    case 3:
                        r = lo;
                        g = hi;
                        b = ramp[k];
                        break;
                    case 4:
                        r = lo;
                        g = ramp[4 - k];
                        b = hi;
                        break;
                    default:
                        r = ramp[k];
                        g = lo;
                        b = hi;
                        break;
                }
                if (index < 248)
                    video.setPaletteEntry(index++, static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                          static_cast<uint8_t>(b));
            }
        }
    }
    while (index < 256) video.setPaletteEntry(index++, 0, 0, 0);
}

}  // namespace platform
