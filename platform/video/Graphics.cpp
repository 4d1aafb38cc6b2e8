// Mode, page and drawing state, points, rectangles and the palette.
#include "platform/video/Graphics.h"

#include <algorithm>

#include "platform/Machine.h"
#include "platform/video/Canvas.h"
#include "platform/video/Video.h"

namespace platform::gfx {

namespace {
// Looked up afresh on each call and returned by reference, so setters write straight into the
// current machine's state.
DrawState& state() { return currentVideo().drawState(); }
}  // namespace

bool testMode(int mode) {
    Video& video = currentVideo();
    if (!video.modeAvailable(mode)) return false;
    // Text mode needs no display from the host; only the graphics modes go on to ask for one.
    if (mode == modeText) return true;
    return machine().host().displayAvailable();
}

void setMode(int mode) {
    Video& video = currentVideo();
    if (!video.modeAvailable(mode)) return;
    video.setMode(mode);
    // The host's display is shown for graphics modes and hidden for text. A mode that is not
    // available returns earlier and changes neither.
    machine().host().setVisible(video.graphics());
}

int getMode() { return currentVideo().mode(); }
int maxX() { return currentVideo().width() - 1; }
int maxY() { return currentVideo().height() - 1; }
int charHeight() { return state().fontHeight; }

void setPage(int page) {
    Video& video = currentVideo();
    // A page out of range is ignored, so the active page keeps its last valid number.
    if (page < 0 || page >= video.pageCount()) return;
    video.drawState().page = page;
}
int getPage() { return state().page; }

// Kept whole and masked only when a Canvas is built, so getColour returns exactly what was set.
void setColour(int colour) { state().colour = colour; }
int getColour() { return state().colour; }
void setDrawMode(DrawMode mode) { state().exclusiveOr = mode == DrawMode::exclusiveOr; }
DrawMode getDrawMode() { return state().exclusiveOr ? DrawMode::exclusiveOr : DrawMode::replace; }

// Corners may come in either order: (100, 50, 20, 10) gives columns 20..100 and rows 10..50. The
// region is not cut to the page here; each Canvas does that for itself.
void setClip(int x1, int y1, int x2, int y2) {
    DrawState& s = state();
    s.clipX1 = std::min(x1, x2);
    s.clipY1 = std::min(y1, y2);
    s.clipX2 = std::max(x1, x2);
    s.clipY2 = std::max(y1, y2);
}

void resetClip() {
    Video& video = currentVideo();
    setClip(0, 0, video.width() - 1, video.height() - 1);
}

void moveTo(int x, int y) {
    DrawState& s = state();
    s.x = x;
    s.y = y;
}
void moveRel(int dx, int dy) {
    DrawState& s = state();
    s.x += dx;
    s.y += dy;
}
int posX() { return state().x; }
int posY() { return state().y; }

void point(int x, int y) {
    // The canvas reports the pixel to Video when it goes out of scope.
    Canvas canvas(currentVideo());
    canvas.plot(x, y);
}

int readPoint(int x, int y) {
    Video& video = currentVideo();
    const uint8_t* pixels = video.page(video.drawState().page);
    // Bounded by the page alone, so points outside the clip region can still be read.
    if (!pixels || !video.graphics() || x < 0 || y < 0 || x >= video.width() || y >= video.height()) return -1;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(video.width()) + static_cast<size_t>(x)];
}

// Corners given the wrong way round describe an empty rectangle: views of
// no width or height fill nothing rather than a strip around them.
void fillRect(int x1, int y1, int x2, int y2) {
    Canvas canvas(currentVideo());
    // Cutting the rows first keeps a very tall rectangle from looping over rows that cannot show.
    // Columns are left to span, which also rejects x2 < x1.
    const int top = std::max(y1, canvas.clipY1());
    const int bottom = std::min(y2, canvas.clipY2());
    for (int y = top; y <= bottom; ++y) canvas.span(y, x1, x2);
}

void box(int x1, int y1, int x2, int y2) {
    if (x2 < x1 || y2 < y1) return;
    Canvas canvas(currentVideo());
    // Each outline pixel once, so an outline in exclusive-or mode drawn
    // twice leaves the page as it was, corners included.
    canvas.span(y1, x1, x2);
    if (y2 != y1) canvas.span(y2, x1, x2);
    // The corner rows are already drawn by the spans, so the sides run strictly between them. For
    // (2, 2, 5, 4) that is 4 + 4 pixels in rows 2 and 4, and 2 in row 3.
    for (int y = y1 + 1; y < y2; ++y) {
        canvas.plot(x1, y);
        if (x2 != x1) canvas.plot(x2, y);
    }
}

void setRgb(int index, int r, int g, int b) {
    // Components wrap rather than saturate: 63 stays 63, but 64 becomes 0.
    currentVideo().setPaletteEntry(index, static_cast<uint8_t>(r & 63), static_cast<uint8_t>(g & 63),
                                   static_cast<uint8_t>(b & 63));
}

void getRgb(int index, int& r, int& g, int& b) {
    uint8_t cr = 0, cg = 0, cb = 0;
    currentVideo().paletteEntry(index, cr, cg, cb);
    r = cr;
    g = cg;
    b = cb;
}

void setPalette(int first, int count, const uint8_t* rgb) {
    if (!rgb) return;
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        // A skipped entry still uses up its three bytes: with first = -1, colour 0 is taken from
        // rgb[3] to rgb[5].
        if (index < 0 || index > 255) continue;
        setRgb(index, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    }
}

// The buffer must hold 3 * count bytes, as every entry is written, whatever its index.
void getPalette(int first, int count, uint8_t* rgb) {
    if (!rgb) return;
    for (int i = 0; i < count; ++i) {
        uint8_t r = 0, g = 0, b = 0;
        currentVideo().paletteEntry(first + i, r, g, b);
        rgb[3 * i] = r;
        rgb[3 * i + 1] = g;
        rgb[3 * i + 2] = b;
    }
}

}  // namespace platform::gfx
