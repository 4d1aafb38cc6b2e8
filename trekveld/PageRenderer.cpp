/*
 * Draws the play view by way of off-screen pages, so that each frame is finished before any of it
 * reaches the screen. loadArt has to come first, because it cuts out the hero images, fills the
 * tile page and records the palette that the rest uses. The background page is filled once from
 * the map; after that each scroll shifts it by one cell and redraws just the exposed edge.
 * composeAndShow lays the hero over a view-sized part of it and copies the difference to the
 * screen. ComposePage doubles as scratch space for loading and scrolling, so its contents must not
 * be relied on between calls.
 */
#include "trekveld/PageRenderer.h"

#include <algorithm>
#include <cstring>

#include "platform/video/Canvas.h"
#include "platform/video/Video.h"
#include "trekveld/Camera.h"
#include "trekveld/Hero.h"
#include "trekveld/LevelMap.h"
#include "trekveld/art/ArtData.h"

namespace trek {

namespace gfx = platform::gfx;

namespace {

// Left columns of the hero images on the sheet: the upper row's images
// span rows 1..16, the lower row's rows 18..33.
struct SheetSpot {
    int x;
    bool lower;
};

// Walking right 0..5, walking left 0..5, standing 0..2, falling 0..1,
// jumping right/left, eyes 0..1, small eyes 0..1, skeleton 0..1,
// flames 0..2, face 0..1.
constexpr std::array<SheetSpot, HeroImageCount> sheetSpots{{
    {1, false},   {18, false},  {35, false},  {52, false},  {69, false},  {86, false},  {1, true},    {18, true},
    {35, true},   {52, true},   {69, true},   {86, true},   {103, false}, {120, false}, {137, false}, {171, false},
    {188, false}, {205, false}, {222, false}, {239, false}, {256, false}, {273, false}, {290, false}, {103, true},
    {120, true},  {137, true},  {154, true},  {171, true},  {188, true},  {205, true},
}};

// These are the positions in sheetSpots where each group begins, so adding an image to one group
// shifts all the later constants.
constexpr int firstWalk = 0;
constexpr int firstStand = 12;
constexpr int firstFall = 15;
constexpr int firstJump = 17;
constexpr int firstEyes = 19;
constexpr int firstSmallEyes = 21;
constexpr int firstSkeleton = 23;
constexpr int firstFlames = 25;
constexpr int firstFace = 28;

// Every renderer operation leaves the active page as it found it, so the
// dialogs, which draw on the screen, never find themselves elsewhere.
class PageScope {
public:
    explicit PageScope(int page) : previous_(gfx::getPage()) { gfx::setPage(page); }
    // Runs on early returns too, so a failed loadArt also puts the active page back.
    ~PageScope() { gfx::setPage(previous_); }
    PageScope(const PageScope&) = delete;
    PageScope& operator=(const PageScope&) = delete;

private:
    int previous_;
};

int pageColumnOrigin() { return camera.Ox / CellSize; }
int pageRowOrigin() { return camera.Oy / CellSize; }

}  // namespace

int heroImageIndex(int state, int frame, int facing) {
    // Six frames make one cycle. Below, f / 2 holds each of three images for two frames, f / 3
    // holds each of two for three, and f % 2 alternates on every frame.
    const int f = frame % 6;
    switch (state) {
        case Stand:
            return firstStand + f / 2;
        case Jump:
            return firstJump + (facing == FacingLeft ? 1 : 0);
        case Fall:
            return firstFall + f % 2;
        case Walk:
            // Frame 8 facing left gives f = 2 and image 0 + 6 + 2 = 8, the third of the
            // left-walking images.
            return firstWalk + (facing == FacingLeft ? 6 : 0) + f;
        case MishapEyes:
            return firstEyes + f % 2;
        case MishapSmallEyes:
            return firstSmallEyes + f / 3;
        case MishapSkeleton:
            return firstSkeleton + f / 3;
        case MishapFlames:
            return firstFlames + f / 2;
        case MishapFace:
            return firstFace + f / 3;
        default:
            return firstStand;
    }
}

bool PageRenderer::loadArt() {
    {
        PageScope scope(ComposePage);
        if (gfx::showGif(kHeroSheetGif, kHeroSheetGifSize, 0, 0) != 0) return false;
        for (size_t i = 0; i < sheetSpots.size(); ++i) {
            const int top = sheetSpots[i].lower ? 18 : 1;
            // Corners are inclusive, so + 15 yields 16 pixels. The cut-out images are kept apart
            // from the page, which may be overwritten afterwards.
            heroImages_[i] = gfx::getImage(sheetSpots[i].x, top, sheetSpots[i].x + 15, top + 15);
        }
    }
    PageScope scope(TilePage);
    if (gfx::showGif(kTileSheetGif, kTileSheetGifSize, 0, 0) != 0) return false;
    // Read only after the tile sheet is shown, so restoreArt later brings back the colours in
    // force at this point.
    gfx::getPalette(0, 256, palette_.data());
    return true;
}

bool PageRenderer::showFrame() {
    PageScope scope(ScreenPage);
    return gfx::showGif(kScreenFrameGif, kScreenFrameGifSize, 0, 0) == 0;
}

void PageRenderer::restoreArt() {
    gfx::setPalette(0, 256, palette_.data());
    // Comes after the full table, which would otherwise overwrite entry 0 again.
    gfx::setRgb(0, 0, 0, 0);
    PageScope scope(TilePage);
    gfx::showGif(kTileSheetGif, kTileSheetGifSize, 0, 0);
}

void PageRenderer::drawCell(int t, int pc, int pr) {
    // Cells off the page are dropped silently, so a caller may pass a position outside the window.
    if (pc < 0 || pc >= PageCellColumns || pr < 0 || pr >= PageCellRows) return;
    const TileOrigin o = tileOrigin(t);
    gfx::copyRect(TilePage, o.x, o.y, o.x + CellSize - 1, o.y + CellSize - 1, BackgroundPage, pc * CellSize,
                  pr * CellSize);
}

// Always the map's top-left corner: start-up and restart put the camera there.
void PageRenderer::drawInitialBackground() {
    for (int r = 0; r < PageCellRows; ++r)
        for (int c = 0; c < PageCellColumns; ++c) drawCell(levelMap.tileAt(c, r), c, r);
}

void PageRenderer::exposeColumn(int pageColumn, int mapColumn, bool skipRepeats) {
    const int r0 = pageRowOrigin();
    for (int r = 0; r < PageCellRows; ++r) {
        const int t = levelMap.tileAt(mapColumn, r0 + r);
        // After a shift to the left the last page column still shows the map column before this
        // one, so an equal tile is already in place. This holds only while the page matches the
        // map; a cell changed in the map but not drawn would stay stale.
        if (!skipRepeats || t != levelMap.tileAt(mapColumn - 1, r0 + r)) drawCell(t, pageColumn, r);
    }
}

void PageRenderer::exposeRow(int pageRow, int mapRow, int neighbourRow) {
    const int c0 = pageColumnOrigin();
    for (int c = 0; c < PageCellColumns; ++c) {
        const int t = levelMap.tileAt(c0 + c, mapRow);
        // neighbourRow must be the map row whose picture the strip still shows after the shift, as
        // only cells that differ from it are drawn.
        if (t != levelMap.tileAt(c0 + c, neighbourRow)) drawCell(t, c, pageRow);
    }
}

// The direction is the one the picture moves in, so left exposes a new column at the right edge.
// The exposed cells are worked out from the camera as it stands at the call, so it must already
// hold its new position.
void PageRenderer::scrollBackground(ScrollDirection direction) {
    constexpr int right = PageCellColumns * CellSize - 1;  // 319
    constexpr int bottom = PageCellRows * CellSize - 1;    // 191
    switch (direction) {
        case ScrollDirection::left: {
            gfx::copyRect(BackgroundPage, CellSize, 0, right, bottom, BackgroundPage, 0, 0);
            // With Ox = 16 this is (16 + 319) / 16 = 20, the column that follows 0..19.
            const int column = (camera.Ox + right) / CellSize;
            exposeColumn(PageCellColumns - 1, column, true);
            break;
        }
        case ScrollDirection::right:
            // Shifts right and down go through ComposePage, so that neither copy has a source
            // overlapping its own destination.
            gfx::copyRect(BackgroundPage, 0, 0, right - CellSize, bottom, ComposePage, CellSize, 0);
            gfx::copyRect(ComposePage, CellSize, 0, right, bottom, BackgroundPage, CellSize, 0);
            // Every cell: the column to its right is not what the page held here.
            exposeColumn(0, camera.Ox / CellSize, false);
            break;
        case ScrollDirection::up: {
            gfx::copyRect(BackgroundPage, 0, CellSize, right, bottom, BackgroundPage, 0, 0);
            // With Oy = 16 this is (16 + 191) / 16 = 12. The strip still shows row 11, hence row -
            // 1 as the neighbour.
            const int row = (camera.Oy + bottom) / CellSize;
            exposeRow(PageCellRows - 1, row, row - 1);
            break;
        }
        case ScrollDirection::down: {
            gfx::copyRect(BackgroundPage, 0, 0, right, bottom - CellSize, ComposePage, 0, CellSize);
            gfx::copyRect(ComposePage, 0, CellSize, right, bottom, BackgroundPage, 0, CellSize);
            const int row = camera.Oy / CellSize;
            // The top strip still shows what is now the second row, so the neighbour here is row +
            // 1.
            exposeRow(0, row, row + 1);
            break;
        }
    }
}

void PageRenderer::composeAndShow() {
    gfx::copyRect(BackgroundPage, camera.Fx, camera.Fy, camera.Fx + ViewWidth - 1, camera.Fy + ViewHeight - 1,
                  ComposePage, ViewLeft, ViewTop);
    {
        PageScope scope(ComposePage);
        // Cuts off whatever part of the hero's image lies outside the view; it is lifted again
        // below so that later drawing is not cut.
        gfx::setClip(ViewLeft, ViewTop, ViewLeft + ViewWidth - 1, ViewTop + ViewHeight - 1);
        gfx::putImage(heroImage(heroImageIndex(hero.state, hero.frame, hero.facing)), hero.Sx + ViewLeft,
                      hero.Sy + ViewTop, true);
        gfx::resetClip();
    }
    // Only what differs goes to the screen: while the camera stands still a
    // step changes little more than the hero's cell, and every pixel that
    // reaches page 0 is compared, scaled and sent to the display again.
    const ViewChange change = changedPart();
    if (change.any)
        gfx::copyRect(ComposePage, change.x1, change.y1, change.x2, change.y2, ScreenPage, change.x1, change.y1);
}

// Finds the smallest rectangle, corners included, that holds every differing pixel of the view.
// Differences at columns 40..55 in one row and 36..50 in a lower one give 36..55 across both rows.
PageRenderer::ViewChange PageRenderer::changedPart() const {
    const platform::Video& video = platform::gfx::currentVideo();
    const uint8_t* composed = video.page(ComposePage);
    const uint8_t* screen = video.page(ScreenPage);
    ViewChange c;
    // A missing or too small page reports no change, so composeAndShow then copies nothing.
    if (composed == nullptr || screen == nullptr || video.width() < ViewLeft + ViewWidth ||
        video.height() < ViewTop + ViewHeight)
        return c;
    const size_t stride = static_cast<size_t>(video.width());
    for (int y = ViewTop; y < ViewTop + ViewHeight; ++y) {
        const size_t row = static_cast<size_t>(y) * stride + ViewLeft;
        const uint8_t* a = composed + row;
        const uint8_t* b = screen + row;
        // The scans below have no bounds check: they stop only because this test has shown that
        // the row holds a difference.
        if (std::memcmp(a, b, ViewWidth) == 0) continue;
        int left = 0;
        while (a[left] == b[left]) ++left;
        int right = ViewWidth - 1;
        while (a[right] == b[right]) --right;
        if (!c.any) {
            c = ViewChange{true, ViewLeft + left, y, ViewLeft + right, y};
            continue;
        }
        c.x1 = std::min(c.x1, ViewLeft + left);
        c.x2 = std::max(c.x2, ViewLeft + right);
        // Rows are visited downwards, so the first differing row fixes y1 and each later one can
        // only move y2.
        c.y2 = y;
    }
    return c;
}

}  // namespace trek
