#pragma once
// The pictures the saver-window probe shows and the tests expect: a
// full-page pattern in the sixteen colours, then the same page with
// twenty 64x64 squares redrawn all over it (what a saver's tick changes),
// reported as one rectangle around them all, as the video memory does.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/host/Host.h"

namespace realwindow {

struct SaverPattern {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> palette = std::vector<uint8_t>(256 * 3, 0);
    host::DirtyRect squares;  // around everything the tick redrew

    SaverPattern(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h)) {
        // Stripes of 1..15 that change every few pixels in both directions:
        // a picture shifted, scaled or cut anywhere cannot match.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[index(x, y)] = static_cast<uint8_t>(1 + (x / 3 + y / 5) % 15);
        static constexpr uint8_t windows16[16][3] = {
            {0, 0, 0},    {0, 0, 32}, {0, 32, 0}, {0, 32, 32}, {32, 0, 0}, {32, 0, 32}, {32, 32, 0}, {48, 48, 48},
            {32, 32, 32}, {0, 0, 63}, {0, 63, 0}, {0, 63, 63}, {63, 0, 0}, {63, 0, 63}, {63, 63, 0}, {63, 63, 63},
        };
        for (size_t i = 0; i < 16; ++i)
            for (size_t k = 0; k < 3; ++k) palette[i * 3 + k] = windows16[i][k];
    }

    size_t index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    }

    // Square `i` of 20: spread over the page on a 5x4 grid, off the tile
    // grid, black with a coloured diagonal.
    void drawSquares() {
        squares = {};
        for (int i = 0; i < 20; ++i) {
            const int x1 = std::max(0, std::min(width - 64, (2 * (i % 5) + 1) * width / 10 - 32 + 7 * i));
            const int y1 = std::max(0, std::min(height - 64, (2 * (i / 5) + 1) * height / 8 - 32 + 3 * i));
            for (int y = y1; y < std::min(height, y1 + 64); ++y)
                for (int x = x1; x < std::min(width, x1 + 64); ++x)
                    pixels[index(x, y)] = static_cast<uint8_t>((x - x1) == (y - y1) ? 1 + i % 15 : 0);
            if (squares.empty()) {
                squares = {x1, y1, x1 + 63, y1 + 63};
            } else {
                squares.x1 = std::min(squares.x1, x1);
                squares.y1 = std::min(squares.y1, y1);
                squares.x2 = std::max(squares.x2, x1 + 63);
                squares.y2 = std::max(squares.y2, y1 + 63);
            }
        }
        squares.x2 = std::min(squares.x2, width - 1);
        squares.y2 = std::min(squares.y2, height - 1);
    }

    host::Frame frame(const host::DirtyRect& dirty, bool first) const {
        host::Frame f;
        f.width = width;
        f.height = height;
        f.pixels = pixels.data();
        f.palette = palette.data();
        f.dirty = dirty;
        f.modeChanged = first;
        f.paletteChanged = first;
        // Square pixels, as the video memory gives a surface of the desktop's size.
        f.aspectW = width;
        f.aspectH = height;
        return f;
    }

    // The colour of page pixel (x, y) on the screen, 0xRRGGBB.
    uint32_t rgb(int x, int y) const {
        const uint8_t* c = &palette[static_cast<size_t>(pixels[index(x, y)]) * 3];
        const auto expand = [](uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); };
        return (expand(c[0]) << 16) | (expand(c[1]) << 8) | expand(c[2]);
    }
};

}  // namespace realwindow
