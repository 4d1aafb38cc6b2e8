#pragma once
// The four pages of the 256-colour mode and the art on them: page 0 the
// screen, page 1 the composition buffer (and the dialogs' saved screen
// areas), page 2 the background page of 20 x 12 map cells, page 3 the tile
// sheet. Each step builds the view window on page 1 and copies it to the
// screen, so the screen never shows a half-drawn window.

#include <array>
#include <cstdint>

#include "platform/video/Graphics.h"
#include "trekveld/WorldRenderer.h"

namespace trek {

constexpr int ScreenPage = 0;
constexpr int ComposePage = 1;
constexpr int BackgroundPage = 2;
constexpr int TilePage = 3;

// The view window on the screen.
constexpr int ViewLeft = 16;
constexpr int ViewTop = 16;
constexpr int ViewWidth = 288;
constexpr int ViewHeight = 128;

constexpr int PageCellColumns = 20;
constexpr int PageCellRows = 12;
constexpr int HeroImageCount = 31;

// Index into the hero images for a state, frame and facing.
int heroImageIndex(int state, int frame, int facing);

class PageRenderer final : public WorldRenderer {
public:
    // The hero sheet onto page 1 and cut into the images, the tile sheet
    // onto page 3, the palette saved. False when an embedded picture
    // does not decode.
    bool loadArt();
    // The screen frame picture onto page 0.
    bool showFrame();

    void drawCell(int t, int pc, int pr) override;
    void scrollBackground(ScrollDirection direction) override;
    void drawInitialBackground() override;
    void composeAndShow() override;
    void restoreArt() override;

    const platform::gfx::Image& heroImage(int index) const { return heroImages_[static_cast<size_t>(index)]; }

private:
    // Page 2 content moved by one cell; the copies run through page 1
    // where a move within page 2 would read what it has just written.
    // A cell whose tile repeats its left neighbour's already shows, because
    // the scroll left that neighbour's copy in its place.
    // The rectangle of the view window where page 1's composed picture
    // differs from the screen.
    struct ViewChange {
        bool any = false;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    ViewChange changedPart() const;

    void exposeColumn(int pageColumn, int mapColumn, bool skipRepeats);
    void exposeRow(int pageRow, int mapRow, int neighbourRow);

    std::array<platform::gfx::Image, HeroImageCount> heroImages_;
    std::array<uint8_t, 256 * 3> palette_{};
};

}  // namespace trek
