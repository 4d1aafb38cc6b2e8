#pragma once
// The graphics kit: drawing into the pages of the current mode (Video.h).
// All coordinates are page pixels; rectangles are given as inclusive
// corners (x1, y1, x2, y2). Everything drawn is clipped to the clip region
// (inclusive corners, the whole page after a mode set) and to the page.
// Writes to page 0 are reported to Video so the host shows them.
// These functions work on the current Machine.

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::gfx {

// Modes (see VideoMode): 3 text, 18 640x480x16, 19 320x200x256.
bool testMode(int mode);
void setMode(int mode);
int getMode();
int maxX();        // last column of the mode (639 / 319)
int maxY();        // last row (479 / 199)
int charHeight();  // height of the current text font (16 in mode 18, 8 in mode 19)

// Pages: 2 in mode 18, 4 in mode 19. Page 0 is the one shown.
void setPage(int page);
int getPage();

void setColour(int colour);  // palette index; mode 18 uses its low 4 bits
int getColour();
enum class DrawMode { replace, exclusiveOr };
void setDrawMode(DrawMode mode);
DrawMode getDrawMode();

void setClip(int x1, int y1, int x2, int y2);
void resetClip();  // the whole page

// Current position, used by the relative lines and by text.
void moveTo(int x, int y);
void moveRel(int dx, int dy);
int posX();
int posY();

void point(int x, int y);
int readPoint(int x, int y);  // colour at (x, y) on the active page, -1 outside
// Lines include both end points and give the same pixels drawn from either
// end (the rule is in LineRaster.h); each pixel is written once per call.
void lineTo(int x, int y);  // from the current position; moves it
void lineRel(int dx, int dy);
// A dashed line: bit 15 of the pattern gives the first pixel, then 14 ...
// 0 and round again; a clear bit leaves the pixel alone.
void dashRel(int dx, int dy, uint16_t pattern);
void line(int x1, int y1, int x2, int y2);      // moves the current position to (x2, y2)
void fillRect(int x1, int y1, int x2, int y2);  // x2 < x1 or y2 < y1 fills nothing
void box(int x1, int y1, int x2, int y2);       // one-pixel outline
struct Vertex {
    int x;
    int y;
};
// Filled polygon, edges included (the scan rule of Graphics.cpp).
void fillPolygon(const Vertex* vertices, int count);

// Text in the code page 437 fonts of height 8, 14 and 16 (8 wide). The
// current position is the anchor; justification says where it lies:
// horizontal -1 left edge, 0 centre, 1 right edge of the string; vertical
// -1 bottom row of the character cell, 0 middle, 1 top row. A left-
// justified string leaves the position just after its last character.
void setFont(int height);  // 8, 14 or 16; other heights leave the font
int fontHeight();
void setJustify(int horizontal, int vertical);
void text(std::string_view s);
// Pixel rows of one glyph (height bytes, bit 7 leftmost), for tests and tools;
// nullptr for a height there is no font of.
const uint8_t* glyph(int height, uint8_t code);

// Image blocks: a copy of a rectangle of palette indices.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row-major, top row first
};
// Take the rectangle from the active page (parts outside the page read 0).
Image getImage(int x1, int y1, int x2, int y2);
// Put an image with its lower-left corner at (left, bottom), in replace or
// exclusive-or mode as set; with `transparent0` pixels of colour 0 are
// skipped.
void putImage(const Image& image, int left, int bottom, bool transparent0 = false);

// Copy the rectangle (x1..x2, y1..y2) of page `from` to (dx, dy) of page
// `to`. Overlapping copies within one page give the result of copying
// through a buffer. Not clipped by the clip region, only by the pages.
void copyRect(int from, int x1, int y1, int x2, int y2, int to, int dx, int dy);

// Palette, 6-bit components.
void setRgb(int index, int r, int g, int b);
void getRgb(int index, int& r, int& g, int& b);
void setPalette(int first, int count, const uint8_t* rgb);  // count * 3 values
void getPalette(int first, int count, uint8_t* rgb);

// Show a GIF87a/89a picture held in memory with its top-left at (x, y) of
// the active page, and load its colour table into the palette (8-bit
// components divided by 4; entries past the table keep their colours). The
// picture is clipped to the page only and written as it is, whatever the
// draw mode. Returns 0, or 1 when the data is not a picture this can decode
// (nothing drawn, palette unchanged).
int showGif(const uint8_t* data, size_t size, int x, int y);

}  // namespace platform::gfx
