#pragma once
// A picture in palette indices, top row first, as the builder composes it:
// 0-15 are the game's colours, `transparent` lets what lies below show.

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/core/RunImage.h"

namespace rebusbuild {

constexpr uint8_t transparent = 16;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Picture() = default;
    Picture(int w, int h, uint8_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void set(int x, int y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = colour;
    }
    void fill(int x, int y, int w, int h, uint8_t colour);
    // Draws `from` with its top-left corner at (x, y), `scale` times as
    // large, leaving out its transparent pixels.
    void paste(const Picture& from, int x, int y, int scale = 1);
};

// Left and right exchanged, upside down, turned clockwise by 90 degrees.
Picture mirrored(const Picture& p);
Picture flipped(const Picture& p);
Picture turnedRight(const Picture& p);

// Reads an indexed PNG whose pixel values are palette indices 0-15, and,
// when `allowTransparent`, 16 with alpha 0. False with `error` set on any
// other index or a file that is no indexed PNG.
bool readIndexedPng(const std::string& path, bool allowTransparent, Picture& out, std::string& error);

// Writes the picture in the game's colours, each pixel `scale` x `scale`.
bool writePicturePng(const std::string& path, const Picture& picture, int scale);

// The runs of the rectangle (x, y, w, h): bottom row first, left to right,
// a run of one colour going on into the row above, at most 255 long.
toolkit::RunImage encodeRuns(const Picture& picture, int x, int y, int w, int h);
// What the runs draw in a w x h picture (as the game draws them from the
// lower-left corner); pixels the runs leave out stay `background`.
Picture decodeRuns(const toolkit::RunImage& image, int height, uint8_t background);

}  // namespace rebusbuild
