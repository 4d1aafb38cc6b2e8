/*
 * Draws the demo's two full screens, one in mode 18 and one in mode 19, from shared helpers for
 * labels, glyph tables, a drawing panel and a test patch. Colour, font, clip and draw mode are
 * state of the graphics kit that carries over from call to call, so each helper sets what it
 * needs, and drawingPanel puts the clip and draw mode back.
 */
#include "examples/platformdemo/DemoScreens.h"

#include <string>

#include "platform/video/Graphics.h"

namespace demo {

namespace gfx = platform::gfx;

// The extern declaration in the header gives this array external linkage; a const at namespace
// scope would otherwise be private to this file.
const uint16_t arrowPointer[32] = {
    0x9FFF, 0x8FFF, 0x87FF, 0x83FF, 0x81FF, 0x80FF, 0x807F, 0x803F, 0x801F, 0x800F, 0x80FF,
    0x887F, 0x987F, 0xFC3F, 0xFC3F, 0xFE3F, 0x0000, 0x2000, 0x3000, 0x3800, 0x3C00, 0x3E00,
    0x3F00, 0x3F80, 0x3FC0, 0x3E00, 0x3600, 0x2300, 0x0300, 0x0180, 0x0180, 0x0000,
};

namespace {

void label(int x, int y, int font, int colour, std::string_view s) {
    gfx::setFont(font);
    gfx::setColour(colour);
    gfx::setJustify(-1, 1);
    gfx::moveTo(x, y);
    gfx::text(s);
}

// All 256 glyphs of one font, 32 to a row, code 0 top left.
void glyphTable(int x, int y, int font, int colour) {
    // The font number is also its height in pixels, so it serves as the row spacing: the 8x14
    // table takes 8 * 14 = 112 rows, from 110 to 221.
    for (int row = 0; row < 8; ++row) {
        std::string line;
        // The string carries its length, so code 0 in the first row does not end it.
        for (int col = 0; col < 32; ++col) line += static_cast<char>(row * 32 + col);
        label(x, y + row * font, font, colour, line);
    }
}

void patch(const Patch& p, int colour) {
    gfx::setColour(colour);
    gfx::fillRect(p.x1, p.y1, p.x2, p.y2);
}

// Lines fanning out from a corner, dashed lines of several patterns, a
// filled polygon, rectangles and outlines, and XOR: drawing the same
// shape twice in exclusive-or mode takes it away again, where the two
// overlap the colours mix.
void drawingPanel(int left, int top, int right, int bottom, int step, int colours) {
    gfx::setColour(7);
    gfx::box(left, top, right, bottom);
    // What sticks out of the panel is cut off at its edge.
    gfx::setClip(left + 1, top + 1, right - 1, bottom - 1);
    const int w = right - left;
    const int h = bottom - top;
    for (int i = 0; i <= 8; ++i) {
        // The remainder keeps the colour between 1 and colours - 1, never the black background.
        // colours must be at least 2, or this divides by zero.
        gfx::setColour(1 + i % (colours - 1));
        gfx::line(left + 2, bottom - 2, left + 2 + (w / 2 - 4) * i / 8, top + 2 + (h / 2 - 4) * (8 - i) / 8);
    }
    const uint16_t patterns[4] = {0xFFFF, 0xF0F0, 0xCCCC, 0xFE10};
    for (int i = 0; i < 4; ++i) {
        gfx::setColour(10 + i);
        gfx::moveTo(left + w / 2 + 4, top + 4 + i * step);
        gfx::dashRel(w / 2 - 8, 0, patterns[i]);
    }
    const gfx::Vertex star[10] = {
        {0, -10}, {3, -3}, {10, -3}, {4, 2}, {6, 10}, {0, 5}, {-6, 10}, {-4, 2}, {-10, -3}, {-3, -3},
    };
    gfx::Vertex placed[10];
    const int cx = left + w / 4 + 4;
    const int cy = top + h * 3 / 4;
    // Multiplying before dividing keeps the fraction of step / 4: with step 6, 10 becomes 15,
    // where 6 / 4 taken first would leave it at 10. Division rounds toward zero, so the star's two
    // sides stay mirror images.
    for (int i = 0; i < 10; ++i) placed[i] = {cx + star[i].x * step / 4, cy + star[i].y * step / 4};
    gfx::setColour(12);
    gfx::fillPolygon(placed, 10);
    const int rx = left + w / 2 + 4;
    const int ry = top + 4 + 4 * step + 2;
    for (int i = 0; i < 4; ++i) {
        gfx::setColour(2 + i);
        gfx::box(rx + i * 2, ry + i * 2, rx + w / 4 - i * 2, bottom - 4 - i * 2);
    }
    gfx::setColour(9);
    gfx::fillRect(rx + w / 4 + 4, ry, right - 4 - w / 16, bottom - 4 - step);
    // Where this rectangle crosses the one in colour 9, the result is 9 xor 6 = 15; over black it
    // shows as plain 6.
    gfx::setDrawMode(gfx::DrawMode::exclusiveOr);
    gfx::setColour(6);
    gfx::fillRect(rx + w / 4 + 4 + w / 16, ry + step, right - 4, bottom - 4);
    // Without these two resets the patch and colour bars drawn next would be mixed by exclusive-or
    // and cut off, as they lie outside the panel.
    gfx::setDrawMode(gfx::DrawMode::replace);
    gfx::resetClip();
}

}  // namespace

void showHires() {
    gfx::setMode(18);
    gfx::setColour(0);
    gfx::fillRect(0, 0, 639, 479);
    label(8, 2, 16, 15, "platformdemo  640x480, 16 colours   F2 mode  F3 tones  Esc quit");
    gfx::setColour(8);
    gfx::line(0, 20, 639, 20);
    label(8, 24, 8, 11, "8x8");
    glyphTable(8, 34, 8, 15);
    label(8, 100, 8, 11, "8x14");
    glyphTable(8, 110, 14, 15);
    label(8, 224, 8, 11, "8x16");
    glyphTable(8, 234, 16, 15);
    drawingPanel(280, 24, 590, 364, 24, 16);
    patch(hiresPatch, 14);
    // Bars 16 high at a spacing of 18 leave gaps of 2. The last one ends at row 349, just inside
    // the frame's lower edge at 350.
    for (int c = 0; c < 16; ++c) {
        gfx::setColour(c);
        gfx::fillRect(600, 64 + c * 18, 627, 64 + c * 18 + 15);
    }
    gfx::setColour(7);
    gfx::box(599, 63, 628, 64 + 15 * 18 + 16);
}

void showColours() {
    gfx::setMode(19);
    // A ramp through the hues at full brightness, then to white and to
    // black, in the 240 entries above the 16 standard colours.
    for (int i = 0; i < 240; ++i) {
        int r = 0, g = 0, b = 0;
        // Six segments of 40 entries; k runs from 0 to 63, the full range of a VGA palette
        // component, so 39 * 63 / 39 reaches exactly 63.
        const int seg = i / 40, k = i % 40 * 63 / 39;
        switch (seg) {
            case 0:
                r = 63;
                g = k;
                break;
            case 1:
                r = 63 - k;
                g = 63;
                break;
            case 2:
                g = 63;
                b = k;
                break;
            case 3:
                g = 63 - k;
                b = 63;
                break;
            case 4:
                r = k;
                b = 63;
                break;
            // Red and blue fall together, which takes the ramp from magenta down to black.
            default:
                r = 63 - k;
                b = 63 - k;
                break;
        }
        // Starting at 16 leaves the standard colours alone, which the labels, the panel and the
        // patch rely on.
        gfx::setRgb(16 + i, r, g, b);
    }
    gfx::setColour(0);
    gfx::fillRect(0, 0, 319, 199);
    label(0, 0, 8, 15, "320x200, 256 colours  F2 F3 Esc");
    for (int i = 0; i < 240; ++i) {
        gfx::setColour(16 + i);
        gfx::line(40 + i, 10, 40 + i, 25);
    }
    glyphTable(32, 28, 8, 15);
    // 32 columns of 10 pixels fill the width of 320, and 8 rows of 4 end at 125, above the panel
    // at 128.
    for (int c = 0; c < 256; ++c) {
        gfx::setColour(c);
        const int x = (c % 32) * 10;
        const int y = 94 + (c / 32) * 4;
        gfx::fillRect(x, y, x + 9, y + 3);
    }
    drawingPanel(0, 128, 292, 165, 6, 16);
    // Colour 13 has to agree with the RGB value stored in colourPatch.
    patch(colourPatch, 13);
}

}  // namespace demo
