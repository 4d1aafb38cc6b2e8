// Showing a GIF picture held in memory.
//
// The first image is decoded completely before anything changes, so data
// that turns out to be corrupt or cut short leaves the page and the palette
// untouched. Only the part that lands on the page is kept, which bounds
// the memory a hostile header can ask for. The picture is written as it is,
// whatever the draw mode and clip region: it is a display, not a drawing.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/video/Canvas.h"
#include "platform/video/Graphics.h"

namespace platform::gfx {

namespace {

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

int readMemory(GifFileType* gif, GifByteType* out, int wanted) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    if (wanted <= 0) return 0;
    const size_t n = std::min(static_cast<size_t>(wanted), reader->size - reader->pos);
    if (n) std::memcpy(out, reader->data + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The decoded part of the first image that falls on the page.
struct Decoded {
    int pageX = 0, pageY = 0;   // top-left on the page
    int width = 0, height = 0;  // of the kept part
    std::vector<uint8_t> pixels;
    std::vector<GifColorType> colours;
};

bool skipExtension(GifFileType* gif) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

bool decodeImage(GifFileType* gif, int x, int y, int pageW, int pageH, Decoded& out) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
    const GifImageDesc& desc = gif->Image;
    const int w = desc.Width, h = desc.Height;
    if (w <= 0 || h <= 0 || desc.Left < 0 || desc.Top < 0) return false;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (map && map->Colors && map->ColorCount > 0) {
        out.colours.assign(map->Colors, map->Colors + std::min(map->ColorCount, 256));
    }
    const long long left = static_cast<long long>(x) + desc.Left;
    const long long top = static_cast<long long>(y) + desc.Top;
    const long long keepX1 = std::max<long long>(left, 0), keepX2 = std::min<long long>(left + w - 1, pageW - 1);
    const long long keepY1 = std::max<long long>(top, 0), keepY2 = std::min<long long>(top + h - 1, pageH - 1);
    if (keepX2 >= keepX1 && keepY2 >= keepY1) {
        out.pageX = static_cast<int>(keepX1);
        out.pageY = static_cast<int>(keepY1);
        out.width = static_cast<int>(keepX2 - keepX1 + 1);
        out.height = static_cast<int>(keepY2 - keepY1 + 1);
        out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    }
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    // Interlaced rows arrive in four passes: every 8th from 0, every 8th
    // from 4, every 4th from 2, every 2nd from 1.
    static constexpr int passStart[4] = {0, 4, 2, 1};
    static constexpr int passStep[4] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? passStart[pass] : 0;
        const int step = desc.Interlace ? passStep[pass] : 1;
        for (int row = start; row < h; row += step) {
            if (DGifGetLine(gif, line.data(), w) == GIF_ERROR) return false;
            const long long pageRow = top + row;
            if (out.pixels.empty() || pageRow < keepY1 || pageRow > keepY2) continue;
            std::memcpy(&out.pixels[static_cast<size_t>(pageRow - keepY1) * static_cast<size_t>(out.width)],
                        line.data() + (keepX1 - left), static_cast<size_t>(out.width));
        }
    }
    return true;
}

}  // namespace

int showGif(const uint8_t* data, size_t size, int x, int y) {
    Video& video = currentVideo();
    if (!data || size == 0 || !video.graphics()) return 1;
    MemoryReader reader{data, size, 0};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readMemory, &error));
    if (!gif) return 1;

    Decoded decoded;
    bool haveImage = false;
    while (!haveImage) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return 1;
        switch (type) {
            case IMAGE_DESC_RECORD_TYPE:
                if (!decodeImage(gif.get(), x, y, video.width(), video.height(), decoded)) return 1;
                haveImage = true;
                break;
            case EXTENSION_RECORD_TYPE:
                if (!skipExtension(gif.get())) return 1;
                break;
            default:
                // The trailer, or anything else, before any image: no picture.
                return 1;
        }
    }
    gif.reset();

    for (size_t i = 0; i < decoded.colours.size(); ++i) {
        const GifColorType& c = decoded.colours[i];
        video.setPaletteEntry(static_cast<int>(i), c.Red / 4, c.Green / 4, c.Blue / 4);
    }
    uint8_t* page = video.page(video.drawState().page);
    if (page && !decoded.pixels.empty()) {
        const uint8_t mask = video.mode() == modeVga16 ? 0x0F : 0xFF;
        const size_t W = static_cast<size_t>(video.width());
        for (int r = 0; r < decoded.height; ++r) {
            uint8_t* dst = page + (static_cast<size_t>(decoded.pageY + r)) * W + static_cast<size_t>(decoded.pageX);
            const uint8_t* src = &decoded.pixels[static_cast<size_t>(r) * static_cast<size_t>(decoded.width)];
            for (int c = 0; c < decoded.width; ++c) dst[c] = src[c] & mask;
        }
        video.markDirty(video.drawState().page, decoded.pageX, decoded.pageY, decoded.pageX + decoded.width - 1,
                        decoded.pageY + decoded.height - 1);
    }
    return 0;
}

}  // namespace platform::gfx
