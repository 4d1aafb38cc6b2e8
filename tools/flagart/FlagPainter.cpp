#include "tools/flagart/FlagPainter.h"

#include <cmath>

namespace flagart {

namespace {

constexpr double pi = 3.14159265358979323846;

struct Painter {
    win::Bitmap& colour;
    int colourX;
    win::Bitmap& mask;
    int maskX;
    int oy;
    int cell;

    void put(int x, int y, uint8_t c) {
        if (x < 0 || y < 0 || x >= cell || y >= cell) return;
        colour.bits[static_cast<size_t>(oy + y) * colour.width + static_cast<size_t>(colourX + x)] = c;
        mask.bits[static_cast<size_t>(oy + y) * mask.width + static_cast<size_t>(maskX + x)] = win::clBlack;
    }
};

// The three stripes, top to bottom, lit and in shadow.
constexpr uint8_t lit[3] = {9, 15, 12};   // blue, white, red
constexpr uint8_t shaded[3] = {1, 7, 4};  // their darker sides

}  // namespace

void paintFlag(win::Bitmap& colour, int colourX, win::Bitmap& mask, int maskX, int oy, int phase, double scale) {
    const int cell = static_cast<int>(64 * scale);
    Painter p{colour, colourX, mask, maskX, oy, cell};
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            colour.bits[static_cast<size_t>(oy + y) * colour.width + static_cast<size_t>(colourX + x)] = win::clBlack;
            mask.bits[static_cast<size_t>(oy + y) * mask.width + static_cast<size_t>(maskX + x)] = win::clWhite;
        }
    }
    const auto s = [scale](double v) { return static_cast<int>(std::lround(v * scale)); };
    // The pole: light grey with a dark right edge, a gold knob on top.
    for (int y = s(4); y < cell; ++y) {
        p.put(s(4), y, 15);
        for (int x = s(4) + 1; x < s(7); ++x) p.put(x, y, 7);
        p.put(s(7), y, 8);
    }
    for (int y = 0; y < s(5); ++y) {
        for (int x = s(3); x <= s(8); ++x) p.put(x, y, (x + y) % 3 == 0 ? 6 : 14);
    }
    // The cloth hangs from the pole; each column rides a wave that grows
    // away from the pole, and a column facing away from the light is darker.
    const double width = 54.0, height = 30.0, top = 7.0;
    const double shift = phase * pi / 3.0;
    for (int ux = 0; ux < s(width); ++ux) {
        const double u = ux / scale;
        const double along = u / width;
        const double wave = std::sin(2 * pi * u / 36.0 - shift);
        const double slope = std::cos(2 * pi * u / 36.0 - shift);
        const double lift = 5.0 * along * wave;
        // The loose end sags a little and the cloth looks narrower where it turns.
        const double sag = 3.0 * along * along;
        const double h = height * (1.0 - 0.12 * along * std::fabs(slope));
        const bool dark = slope < -0.25;
        const int x = s(8) + ux;
        const int y0 = s(top + lift + sag + (height - h) / 2);
        const int y1 = s(top + lift + sag + (height + h) / 2);
        for (int y = y0; y < y1; ++y) {
            const int stripe = std::min(2, static_cast<int>(3.0 * (y - y0) / std::max(1, y1 - y0)));
            p.put(x, y, dark ? shaded[stripe] : lit[stripe]);
        }
        if (y1 > y0) {
            p.put(x, y1 - 1, dark ? shaded[2] : lit[2]);
        }
    }
}

}  // namespace flagart
