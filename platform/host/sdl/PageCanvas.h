#pragma once
// The picture the window shows, kept as 32-bit pixels (0x00RRGGBB) of the
// page's size: the page's indices through the palette with the mouse
// pointer laid over them. Each frame touches only what changed: its dirty
// rectangle and the pointer's old and new places (the pointer is never in
// the page itself, so the pixels under it come back from the indices).
// A frame names the rectangles drawn since the last (a saver moving twenty
// small flags: twenty squares), and only those are converted and sent on.
// A frame that gives only the one rectangle around everything, when that
// is large, is compared with the last page in tiles instead, and only the
// tiles that really differ go on.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host/Host.h"

namespace host::sdl {

class PageCanvas {
public:
    // Brings the picture up to date with `frame` and returns the
    // rectangles whose pixels were rewritten (none when nothing changed).
    const std::vector<DirtyRect>& update(const Frame& frame);

    int width() const { return width_; }
    int height() const { return height_; }
    int aspectW() const { return aspectW_; }
    int aspectH() const { return aspectH_; }
    const uint32_t* pixels() const { return rgb_.data(); }
    int pitchBytes() const { return width_ * 4; }
    // The page as the program drew it (without the pointer) and its palette.
    const std::vector<uint8_t>& indices() const { return indices_; }
    const std::array<uint8_t, 256 * 3>& palette() const { return palette6_; }

    // The comparison grid: tiles this wide and this tall, aligned to the page.
    static constexpr int kTileW = 32;
    static constexpr int kTileH = 16;

private:
    // The parts of `dirty` where `pixels` differs from the last page, as
    // rectangles of whole tiles (clipped to `dirty`) added to `found`.
    void findChanges(const uint8_t* pixels, const DirtyRect& dirty, std::vector<DirtyRect>& found);
    void takePixels(const uint8_t* pixels, const DirtyRect& r);
    void convert(const DirtyRect& r);
    void drawPointer(const PointerImage& p);
    DirtyRect pointerRect(const PointerImage& p) const;
    void addRect(DirtyRect r);

    int width_ = 0;
    int height_ = 0;
    int aspectW_ = 4;
    int aspectH_ = 3;
    std::vector<uint32_t> rgb_;
    std::vector<uint8_t> indices_;
    std::array<uint8_t, 256 * 3> palette6_{};
    std::array<uint32_t, 256> lut_{};
    PointerImage lastPointer_;
    std::vector<DirtyRect> changed_;
    std::vector<DirtyRect> found_;
    std::vector<uint8_t> tileChanged_;  // per tile column of the band being compared
    std::vector<size_t> open_;          // pieces that reach the band above
    std::vector<size_t> nextOpen_;
};

}  // namespace host::sdl
