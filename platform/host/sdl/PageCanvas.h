#pragma once
// The picture the window shows: the page's indices, the palette and the
// mouse pointer laid over them, converted to 32-bit pixels (0x00RRGGBB) a
// row piece at a time straight into whatever is sent (a window image or a
// texture), so no picture of the page's size in 32 bits is kept. Each
// frame reports only what changed: its dirty rectangle and the pointer's
// old and new places (the pointer is never in the page itself, so the
// pixels under it come back from the indices).
// A frame names the rectangles drawn since the last (a saver moving twenty
// small flags: twenty squares), and only those are converted and sent on.
// A frame that gives only the one rectangle around everything, when that
// is large, is compared with the last page in tiles instead, and only the
// tiles that really differ go on.
// The indices are the platform's page itself when the frame hands it over
// (Frame::page): nothing is copied, and what is drawn later (a picture
// that waited for the server, an uncovered window) comes from the page as
// it is then. Otherwise the canvas keeps a copy of the page.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/sdl/PageRows.h"

namespace host::sdl {

class PageCanvas final : public PageRows {
public:
    // Brings the picture up to date with `frame` and returns the
    // rectangles whose pixels were rewritten (none when nothing changed).
    const std::vector<DirtyRect>& update(const Frame& frame);

    int width() const { return width_; }
    int height() const { return height_; }
    int aspectW() const { return aspectW_; }
    int aspectH() const { return aspectH_; }
    // Row `y`, columns x1..x2, as shown: through the palette, the pointer over it.
    void convertRow(int y, int x1, int x2, uint32_t* out) const override;
    // The page as the program drew it (without the pointer) and its palette.
    const uint8_t* indices() const { return page_; }
    const std::array<uint8_t, 256 * 3>& palette() const { return palette6_; }

    // The comparison grid: tiles this wide and this tall, aligned to the page.
    static constexpr int kTileW = 32;
    static constexpr int kTileH = 16;

private:
    // The parts of `dirty` where `pixels` differs from the last page, as
    // rectangles of whole tiles (clipped to `dirty`) added to `found`.
    void findChanges(const uint8_t* pixels, const DirtyRect& dirty, std::vector<DirtyRect>& found);
    void takePixels(const uint8_t* pixels, const DirtyRect& r);
    DirtyRect pointerRect(const PointerImage& p) const;
    void addRect(DirtyRect r);

    int width_ = 0;
    int height_ = 0;
    int aspectW_ = 4;
    int aspectH_ = 3;
    const uint8_t* page_ = nullptr;                       // the indices: copy_ or shared_'s
    std::vector<uint8_t> copy_;                           // when the frames do not hand the page over
    std::shared_ptr<const std::vector<uint8_t>> shared_;  // when they do
    std::array<uint8_t, 256 * 3> palette6_{};
    std::array<uint32_t, 256> lut_{};
    PointerImage lastPointer_;  // the pointer shown now
    DirtyRect pointerArea_;     // where it is on the page
    std::vector<DirtyRect> changed_;
    std::vector<DirtyRect> found_;
    std::vector<uint8_t> tileChanged_;  // per tile column of the band being compared
    std::vector<size_t> open_;          // pieces that reach the band above
    std::vector<size_t> nextOpen_;
};

}  // namespace host::sdl
