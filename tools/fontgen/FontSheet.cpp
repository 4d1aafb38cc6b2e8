// fontsheet: draws every glyph of the kit's three fonts into one PNG, a
// 16 x 16 table per height (code = row * 16 + column), so a person can
// look the character sets over.
//
//   fontsheet OUT.png [HEIGHT]
//
// With a height, only that font is drawn (larger, for a closer look).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/host/PngWriter.h"
#include "platform/video/FontData.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: fontsheet OUT.png [HEIGHT]\n");
        return 2;
    }
    std::vector<int> heights = {8, 14, 16};
    if (argc == 3) {
        const int only = std::atoi(argv[2]);
        if (!platform::fonts::glyphRows(only, 0)) {
            std::fprintf(stderr, "fontsheet: there is no font of height %s\n", argv[2]);
            return 2;
        }
        heights = {only};
    }
    const int kScale = argc == 3 ? 4 : 3;
    constexpr int kCellW = 10, kGap = 12;
    const int width = 16 * kCellW * kScale;
    int height = 0;
    for (int h : heights) height += 16 * (h + 2) * kScale + kGap;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 255);
    auto put = [&](int x, int y, uint8_t v) {
        uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        p[0] = p[1] = p[2] = v;
    };
    int top = 0;
    for (int h : heights) {
        const int cellH = h + 2;
        for (int code = 0; code < 256; ++code) {
            const uint8_t* rows = platform::fonts::glyphRows(h, static_cast<uint8_t>(code));
            const int cx = (code % 16) * kCellW, cy = (code / 16) * cellH;
            for (int y = 0; y < cellH; ++y) {
                for (int x = 0; x < kCellW; ++x) {
                    uint8_t v = 200;  // cell frame
                    if (x >= 1 && x <= 8 && y >= 1 && y <= h) v = (rows[y - 1] & (0x80 >> (x - 1))) ? 0 : 255;
                    for (int sy = 0; sy < kScale; ++sy)
                        for (int sx = 0; sx < kScale; ++sx)
                            put((cx + x) * kScale + sx, top + (cy + y) * kScale + sy, v);
                }
            }
        }
        top += 16 * cellH * kScale + kGap;
    }
    if (!host::writeRgbPng(argv[1], width, height, rgb.data())) {
        std::fprintf(stderr, "fontsheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
