/*
 * Paints the 256 number tiles into one RGB buffer and hands it to the PNG writer. Sheet::tile
 * draws a cell's frame and filling first and its number over them, since later pixels replace
 * earlier ones. Both go through put, which holds the only knowledge of the buffer's layout.
 */
#include "tools/trekmap/ValuesSheet.h"

#include <array>
#include <string>

#include "platform/host/PngWriter.h"

namespace trekmap {

namespace {

constexpr int cell = 16;

struct Rgb {
    uint8_t r, g, b;
};

// Sixteen colours far enough apart to tell neighbouring values apart.
constexpr std::array<Rgb, 16> hues{{
    {200, 200, 200},
    {230, 25, 75},
    {60, 180, 75},
    {255, 225, 25},
    {0, 130, 200},
    {245, 130, 48},
    {145, 30, 180},
    {70, 240, 240},
    {240, 50, 230},
    {210, 245, 60},
    {250, 190, 212},
    {0, 128, 128},
    {220, 190, 255},
    {170, 110, 40},
    {128, 0, 0},
    {170, 255, 195},
}};

// Digits three pixels wide and five high, a row of bits each (bit 2 left).
constexpr std::array<std::array<uint8_t, 5>, 10> digits{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 3, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 2, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

class Sheet {
public:
    std::vector<uint8_t> rgb = std::vector<uint8_t>(valuesSheetSide * valuesSheetSide * 3);

    // Pixels outside the sheet are dropped. Pixel (1, 2) starts at byte (2 * 256 + 1) * 3 = 1539.
    void put(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= valuesSheetSide || y >= valuesSheetSide) return;
        const size_t at = (static_cast<size_t>(y) * valuesSheetSide + static_cast<size_t>(x)) * 3;
        rgb[at] = c.r;
        rgb[at + 1] = c.g;
        rgb[at + 2] = c.b;
    }

    // Bit 2 is the left column, hence the shift by 2 - col: a row of 6 lights the left two. Each
    // lit bit becomes a square of scale by scale pixels; d must be 0..9.
    void digit(int d, int x, int y, int scale, Rgb c) {
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if ((digits[static_cast<size_t>(d)][static_cast<size_t>(row)] >> (2 - col)) & 1)
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx) put(x + col * scale + sx, y + row * scale + sy, c);
    }

    // Takes 0..255; value 37 goes to column 5, row 2, at pixel (80, 32).
    void tile(int value) {
        const int left = (value % 16) * cell, top = (value / 16) * cell;
        const bool mark = value > 100 && value < 200;
        // Taking the value modulo 100 first gives 5 and 105 the same hue. With sixteen hues they
        // repeat, so 21 has it too; 255 gets a grey outside the table.
        const Rgb hue = value == 255 ? Rgb{90, 90, 90} : hues[static_cast<size_t>((value % 100) % 16)];
        const Rgb inside = mark ? Rgb{255, 255, 255} : hue;
        // The weights add up to 100, so this asks whether the brightness is below 110 of 255.
        const bool dark = 30 * inside.r + 59 * inside.g + 11 * inside.b < 110 * 100;
        const Rgb ink = dark ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        // A dark outline keeps the numbers of neighbouring cells apart.
        const Rgb outline{static_cast<uint8_t>(hue.r / 3), static_cast<uint8_t>(hue.g / 3),
                          static_cast<uint8_t>(hue.b / 3)};
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const bool rim = x == 0 || y == 0 || x == cell - 1 || y == cell - 1;
                const bool edge = x < 3 || y < 3 || x >= cell - 3 || y >= cell - 3;
                // The rim is tested first, as it also counts as edge: one pixel of outline, two of
                // hue, then 10 x 10 inside.
                put(left + x, top + y, rim ? outline : edge ? hue : inside);
            }
        // One or two digits large, three small; centred.
        const std::string text = std::to_string(value);
        const int scale = text.size() < 3 ? 2 : 1;
        // Each digit takes four columns, less the gap after the last: 14 pixels for "37", 11 for
        // "137".
        const int width = static_cast<int>(text.size()) * 4 * scale - scale;
        int x = left + (cell - width) / 2;
        const int y = top + (cell - 5 * scale) / 2;
        for (char ch : text) {
            digit(ch - '0', x, y, scale, ink);
            x += 4 * scale;
        }
    }
};

}  // namespace

std::vector<uint8_t> valuesSheetRgb() {
    Sheet sheet;
    for (int v = 0; v < 256; ++v) sheet.tile(v);
    return sheet.rgb;
}

bool writeValuesSheet(const std::string& pngPath) {
    const std::vector<uint8_t> rgb = valuesSheetRgb();
    return host::writeRgbPng(pngPath, valuesSheetSide, valuesSheetSide, rgb.data());
}

}  // namespace trekmap
