// Solid and dashed lines from the current position.
#include <cstdint>
#include <vector>

#include "platform/video/Canvas.h"
#include "platform/video/Graphics.h"
#include "platform/video/LineRaster.h"

namespace platform::gfx {

namespace {

void drawLine(int x0, int y0, int x1, int y1) {
    Video& video = currentVideo();
    Canvas canvas(video);
    forEachLinePixel(x0, y0, x1, y1, [&](int x, int y) { canvas.plot(x, y); });
    video.drawState().x = x1;
    video.drawState().y = y1;
}

}  // namespace

void lineTo(int x, int y) {
    const DrawState& s = currentVideo().drawState();
    drawLine(s.x, s.y, x, y);
}

void lineRel(int dx, int dy) {
    const DrawState& s = currentVideo().drawState();
    drawLine(s.x, s.y, s.x + dx, s.y + dy);
}

void line(int x1, int y1, int x2, int y2) { drawLine(x1, y1, x2, y2); }

void dashRel(int dx, int dy, uint16_t pattern) {
    Video& video = currentVideo();
    DrawState& s = video.drawState();
    const int x1 = s.x + dx;
    const int y1 = s.y + dy;
    // The pattern runs from the current position, so the pixels are
    // gathered first and walked in the asked direction.
    std::vector<std::pair<int, int>> pixels;
    const bool reversed = forEachLinePixel(s.x, s.y, x1, y1, [&](int x, int y) { pixels.emplace_back(x, y); });
    const size_t n = pixels.size();
    {
        Canvas canvas(video);
        for (size_t i = 0; i < n; ++i) {
            const int bit = 15 - static_cast<int>(i % 16);
            if (!(pattern >> bit & 1)) continue;
            const auto& p = pixels[reversed ? n - 1 - i : i];
            canvas.plot(p.first, p.second);
        }
    }
    s.x = x1;
    s.y = y1;
}

}  // namespace platform::gfx
