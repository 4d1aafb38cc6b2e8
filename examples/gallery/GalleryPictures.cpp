/*
 * Computes the about box's two pictures pixel by pixel and packs them as runs. Each picture is a
 * function from x and y, with y counted down from the top, to a palette register; encode walks it
 * and stores pairs of colour and length. In both functions the first matching test wins, so what
 * lies in front is tested first.
 */
#include "examples/gallery/GalleryPictures.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace gallery {

namespace {

// The gallery's palette: sky, sun, grass, hills, window grey, band blue,
// white frame, ink.
constexpr uint8_t sky = 12;
constexpr uint8_t sun = 14;
constexpr uint8_t grass = 3;
constexpr uint8_t hill = 4;
constexpr uint8_t grey = 10;
constexpr uint8_t band = 5;
constexpr uint8_t white = 15;
constexpr uint8_t ink = 0;
constexpr uint8_t red = 2;
constexpr uint8_t paper = 9;

// Runs of the picture, bottom row first, each at most 255 long.
toolkit::RunImage encode(int width, int height, const std::function<uint8_t(int, int)>& colourAt) {
    toolkit::RunImage image;
    image.width = static_cast<uint16_t>(width);
    for (int y = height - 1; y >= 0; --y) {
        int x = 0;
        while (x < width) {
            const uint8_t c = colourAt(x, y);
            // The limit of 255 keeps the length within its byte: 300 equal pixels would become
            // runs of 255 and 45. A run also ends with its row.
            int length = 1;
            while (x + length < width && length < 255 && colourAt(x + length, y) == c) ++length;
            image.runs.push_back(c);
            image.runs.push_back(static_cast<uint8_t>(length));
            x += length;
        }
    }
    return image;
}

}  // namespace

toolkit::RunImage titlePicture() {
    return encode(200, 60, [](int x, int y) -> uint8_t {
        // A window standing in the meadow: frame, title band, grey inside.
        if (x >= 18 && x <= 92 && y >= 8 && y <= 48) {
            if (x == 18 || x == 92 || y == 8 || y == 48) return white;
            if (y <= 17) return (x >= 22 && x <= 28 && y >= 10 && y <= 15) ? red : band;
            // Rows 24, 25, 30, 31, 36 and 37 come out in ink, like three lines of text on paper.
            if (y >= 24 && y <= 40 && x >= 26 && x <= 84) return (y - 24) % 6 < 2 ? ink : paper;
            return grey;
        }
        const double dx = x - 160;
        const double dy = y - 16;
        if (dx * dx + dy * dy <= 100) return sun;
        // The ridge waves between rows 32 and 44.
        const double hillTop = 38 + 6 * std::sin(x / 17.0);
        if (y >= 52) return grass;
        if (y >= hillTop) return hill;
        return sky;
    });
}

toolkit::RunImage logoPicture() {
    return encode(100, 100, [](int x, int y) -> uint8_t {
        const double dx = x - 49.5;
        const double dy = y - 49.5;
        const double r2 = dx * dx + dy * dy;
        if (r2 > 49.0 * 49.0) return paper;
        if (r2 > 43.0 * 43.0) return band;
        // Four tiles with a gap between them.
        const bool left = x < 48;
        const bool top = y < 48;
        // The left tiles cover x 22 to 47 and the right ones 51 to 77. Columns 48 to 50 make tx
        // negative and stay white as the gap; ty does the same for rows.
        const int tx = left ? 48 - x : x - 51;
        const int ty = top ? 48 - y : y - 51;
        if (tx < 0 || ty < 0 || tx > 26 || ty > 26) return white;
        if (top) return left ? red : sun;
        return left ? grass : band;
    });
}

}  // namespace gallery
