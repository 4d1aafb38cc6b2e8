// Image blocks and rectangle copies between pages.
#include <algorithm>
#include <cstring>

#include "platform/video/Canvas.h"
#include "platform/video/Graphics.h"

namespace platform::gfx {

Image getImage(int x1, int y1, int x2, int y2) {
    Image image;
    if (x2 < x1 || y2 < y1) return image;
    Video& video = currentVideo();
    const uint8_t* pixels = video.graphics() ? video.page(video.drawState().page) : nullptr;
    const long long w = static_cast<long long>(x2) - x1 + 1;
    const long long h = static_cast<long long>(y2) - y1 + 1;
    // A block larger than the page can only hold the page and zeros; refuse
    // sizes nobody can mean instead of allocating them.
    if (w > 4096 || h > 4096) return image;
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.pixels.assign(static_cast<size_t>(w * h), 0);
    if (!pixels) return image;
    const int W = video.width(), H = video.height();
    const int sx1 = std::max(x1, 0), sx2 = std::min(x2, W - 1);
    for (int y = std::max(y1, 0); y <= std::min(y2, H - 1); ++y) {
        if (sx2 < sx1) break;
        std::memcpy(&image.pixels[static_cast<size_t>(y - y1) * static_cast<size_t>(w) + static_cast<size_t>(sx1 - x1)],
                    pixels + static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(sx1),
                    static_cast<size_t>(sx2 - sx1 + 1));
    }
    return image;
}

void putImage(const Image& image, int left, int bottom, bool transparent0) {
    if (image.width <= 0 || image.height <= 0) return;
    if (image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) return;
    Canvas canvas(currentVideo());
    const long long top = static_cast<long long>(bottom) - image.height + 1;
    const int y1 = static_cast<int>(std::max<long long>(top, canvas.clipY1()));
    const int y2 = std::min(bottom, canvas.clipY2());
    const int x1 = std::max(left, canvas.clipX1());
    const int x2 =
        static_cast<int>(std::min<long long>(static_cast<long long>(left) + image.width - 1, canvas.clipX2()));
    for (int y = y1; y <= y2; ++y) {
        const uint8_t* row = &image.pixels[static_cast<size_t>(y - top) * static_cast<size_t>(image.width)];
        for (int x = x1; x <= x2; ++x) {
            const uint8_t v = row[x - left];
            if (transparent0 && v == 0) continue;
            canvas.write(x, y, v);
        }
    }
}

void copyRect(int from, int x1, int y1, int x2, int y2, int to, int dx, int dy) {
    Video& video = currentVideo();
    if (!video.graphics()) return;
    const uint8_t* src = video.page(from);
    uint8_t* dst = video.page(to);
    if (!src || !dst || x2 < x1 || y2 < y1) return;
    const int W = video.width(), H = video.height();
    // Cut the source to the page, moving the destination with it, then the
    // destination to the page, moving the source with it.
    long long sx1 = x1, sy1 = y1, sx2 = x2, sy2 = y2, tx = dx, ty = dy;
    if (sx1 < 0) {
        tx -= sx1;
        sx1 = 0;
    }
    if (sy1 < 0) {
        ty -= sy1;
        sy1 = 0;
    }
    sx2 = std::min<long long>(sx2, W - 1);
    sy2 = std::min<long long>(sy2, H - 1);
    if (tx < 0) {
        sx1 -= tx;
        tx = 0;
    }
    if (ty < 0) {
        sy1 -= ty;
        ty = 0;
    }
    sx2 = std::min<long long>(sx2, sx1 + (W - 1 - tx));
    sy2 = std::min<long long>(sy2, sy1 + (H - 1 - ty));
    if (sx2 < sx1 || sy2 < sy1) return;
    const size_t w = static_cast<size_t>(sx2 - sx1 + 1);
    const long long rows = sy2 - sy1 + 1;
    // Within one page, rows moving down are copied bottom row first so no
    // row is overwritten before it is read; memmove takes care of columns.
    const bool upward = !(from == to && ty > sy1);
    for (long long i = 0; i < rows; ++i) {
        const long long r = upward ? i : rows - 1 - i;
        std::memmove(dst + static_cast<size_t>(ty + r) * static_cast<size_t>(W) + static_cast<size_t>(tx),
                     src + static_cast<size_t>(sy1 + r) * static_cast<size_t>(W) + static_cast<size_t>(sx1), w);
    }
    video.markDirty(to, static_cast<int>(tx), static_cast<int>(ty), static_cast<int>(tx + w - 1),
                    static_cast<int>(ty + rows - 1));
}

}  // namespace platform::gfx
