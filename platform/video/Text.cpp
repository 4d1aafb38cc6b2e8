// Text in the code page 437 fonts, justified around the current position.
//
// With a string n characters wide (w = 8n pixels) and a font h rows high,
// the cell's left column is x (left), x - w/2 (centre) or x - w + 1 (right:
// the last column of the string lies on x); its top row is y - h + 1
// (bottom: the last row lies on y), y - h/2 (middle) or y (top). Set glyph
// bits are drawn in the current colour and mode; clear bits leave the page
// alone.
#include <string_view>

#include "platform/video/Canvas.h"
#include "platform/video/FontData.h"
#include "platform/video/Graphics.h"

namespace platform::gfx {

namespace {
constexpr int glyphWidth = 8;
}

void setFont(int height) {
    if (height != 8 && height != 14 && height != 16) return;
    currentVideo().drawState().fontHeight = height;
}

int fontHeight() { return currentVideo().drawState().fontHeight; }

void setJustify(int horizontal, int vertical) {
    DrawState& s = currentVideo().drawState();
    s.justifyH = horizontal < 0 ? -1 : horizontal > 0 ? 1 : 0;
    s.justifyV = vertical < 0 ? -1 : vertical > 0 ? 1 : 0;
}

const uint8_t* glyph(int height, uint8_t code) { return fonts::glyphRows(height, code); }

void text(std::string_view s) {
    Video& video = currentVideo();
    DrawState& state = video.drawState();
    const int h = state.fontHeight;
    const long long width = static_cast<long long>(s.size()) * glyphWidth;
    long long left = state.x;
    if (state.justifyH == 0) left -= width / 2;
    if (state.justifyH > 0) left -= width - 1;
    const int top = state.justifyV < 0 ? state.y - h + 1 : state.justifyV == 0 ? state.y - h / 2 : state.y;
    {
        Canvas canvas(video);
        for (size_t i = 0; i < s.size(); ++i) {
            const long long cellLeft = left + static_cast<long long>(i) * glyphWidth;
            if (cellLeft > canvas.clipX2()) break;
            if (cellLeft + glyphWidth <= canvas.clipX1()) continue;
            const uint8_t* rows = fonts::glyphRows(h, static_cast<uint8_t>(s[i]));
            if (!rows) break;
            const int cx = static_cast<int>(cellLeft);
            for (int r = 0; r < h; ++r) {
                const uint8_t bits = rows[r];
                if (!bits) continue;
                for (int c = 0; c < glyphWidth; ++c) {
                    if (bits & (0x80 >> c)) canvas.plot(cx + c, top + r);
                }
            }
        }
    }
    if (state.justifyH < 0) state.x = static_cast<int>(left + width);
}

}  // namespace platform::gfx
