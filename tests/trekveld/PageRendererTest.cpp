// The background page must always equal the map cells it stands for, however
// the camera got there; the screen's view window must show the page window
// with the hero on top.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/host/headless/HeadlessMachine.h"
#include "platform/video/Graphics.h"
#include "platform/video/Video.h"
#include "tests/trekveld/WorldFixture.h"
#include "trekveld/PageRenderer.h"

namespace trek::test {
namespace {

namespace gfx = platform::gfx;

class PageRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfx::setMode(platform::modeVga256);
        ASSERT_TRUE(pages.loadArt());
        camera = Camera{};
        hero = Hero{};
    }

    const uint8_t* page(int n) { return headless.machine().video().page(n); }
    int pixel(int n, int x, int y) { return page(n)[y * 320 + x]; }

    // Map cells with long runs of equal tiles, so that the skip rule of the
    // scrolls is exercised as well as the drawing.
    void makeRunMap(int w, int h) {
        makeMap(w, h);
        std::mt19937 random(7);
        const uint8_t tiles[] = {1, 29, 51, 120, 133};
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                levelMap.tile[at(c, r)] = (random() % 3 == 0) ? tiles[random() % 5] : levelMap.tileAt(c - 1, r);
    }

    // Number of background page pixels that differ from the cells the
    // camera says it holds.
    int pageMismatches() {
        int wrong = 0;
        for (int r = 0; r < PageCellRows; ++r)
            for (int c = 0; c < PageCellColumns; ++c) {
                TileOrigin o = tileOrigin(levelMap.tileAt(camera.Ox / 16 + c, camera.Oy / 16 + r));
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x)
                        wrong += pixel(BackgroundPage, c * 16 + x, r * 16 + y) != pixel(TilePage, o.x + x, o.y + y);
            }
        return wrong;
    }

    // Pixels of the screen's view window that differ from the page window
    // at (Fx, Fy) with the hero over it; counts the hero's see-through and
    // solid pixels on the way.
    int screenMismatches(int* transparent = nullptr, int* opaque = nullptr) {
        const gfx::Image& image = pages.heroImage(heroImageIndex(hero.state, hero.frame, hero.facing));
        int wrong = 0;
        for (int y = 0; y < ViewHeight; ++y)
            for (int x = 0; x < ViewWidth; ++x) {
                const int hx = x - hero.Sx, hy = y - (hero.Sy - 15);
                const bool inHero = hx >= 0 && hx < 16 && hy >= 0 && hy < 16;
                const int own = inHero ? image.pixels[static_cast<size_t>(hy * 16 + hx)] : 0;
                const int expected = own != 0 ? own : pixel(BackgroundPage, camera.Fx + x, camera.Fy + y);
                wrong += pixel(ScreenPage, 16 + x, 16 + y) != expected;
                if (inHero && transparent != nullptr && opaque != nullptr) (own == 0 ? *transparent : *opaque) += 1;
            }
        return wrong;
    }

    platform::testing::HeadlessMachine headless;
    PageRenderer pages;
};

TEST_F(PageRendererTest, cellsComeFromTheTileSheetAtTheirOrigin) {
    pages.drawCell(120, 3, 2);
    pages.drawCell(57, 19, 11);
    pages.drawCell(5, 20, 0);  // outside the page: nothing
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(pixel(BackgroundPage, 48 + x, 32 + y), pixel(TilePage, 160 + x, y));
            ASSERT_EQ(pixel(BackgroundPage, 304 + x, 176 + y), pixel(TilePage, 112 + x, 80 + y));
        }
    // The sheet holds real pictures there, not a blank that would pass anyway.
    EXPECT_NE(pixel(TilePage, 160 + 8, 8), pixel(TilePage, 112 + 8, 80 + 8));
}

TEST_F(PageRendererTest, scrollsInEveryDirectionKeepThePageTrueToTheMap) {
    makeRunMap(40, 30);
    pages.drawInitialBackground();
    ASSERT_EQ(pageMismatches(), 0);
    struct Move {
        ScrollDirection direction;
        int dx, dy;
    };
    const Move moves[] = {
        {ScrollDirection::left, 16, 0},  {ScrollDirection::left, 16, 0},   {ScrollDirection::up, 0, 16},
        {ScrollDirection::up, 0, 16},    {ScrollDirection::right, -16, 0}, {ScrollDirection::down, 0, -16},
        {ScrollDirection::left, 16, 0},  {ScrollDirection::up, 0, 16},     {ScrollDirection::right, -16, 0},
        {ScrollDirection::down, 0, -16},
    };
    for (const Move& m : moves) {
        camera.Ox = static_cast<int16_t>(camera.Ox + m.dx);
        camera.Oy = static_cast<int16_t>(camera.Oy + m.dy);
        pages.scrollBackground(m.direction);
        ASSERT_EQ(pageMismatches(), 0) << "after a scroll to Ox " << camera.Ox << ", Oy " << camera.Oy;
    }
}

TEST_F(PageRendererTest, theViewShowsThePageWindowWithTheHeroOverIt) {
    makeRunMap(40, 30);
    pages.drawInitialBackground();
    camera.Fx = 32;
    camera.Fy = 64;
    hero.Sx = 100;
    hero.Sy = 60;
    hero.state = Stand;
    pages.composeAndShow();
    int transparent = 0, opaque = 0;
    EXPECT_EQ(screenMismatches(&transparent, &opaque), 0);
    // The image has both kinds of pixel, so both paths were checked.
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 0);
}

// A step that changes only the hero's place sends only that part of the
// window to the screen, and a step that changes nothing sends nothing.
TEST_F(PageRendererTest, onlyWhatChangedReachesTheScreen) {
    platform::Video& video = headless.machine().video();
    makeRunMap(40, 30);
    pages.drawInitialBackground();
    hero.Sx = 100;
    hero.Sy = 60;
    pages.composeAndShow();
    video.takeFrame();
    pages.composeAndShow();
    EXPECT_FALSE(video.changed());

    hero.Sx = 104;
    pages.composeAndShow();
    EXPECT_EQ(screenMismatches(), 0);
    const host::DirtyRect dirty = video.takeFrame().dirty;
    ASSERT_FALSE(dirty.empty());
    EXPECT_GE(dirty.x1, ViewLeft + 100);
    EXPECT_LE(dirty.x2, ViewLeft + 104 + 15);
    EXPECT_GE(dirty.y1, ViewTop + 60 - 15);
    EXPECT_LE(dirty.y2, ViewTop + 60);

    // A moved camera changes the whole window.
    camera.Fx = 4;
    pages.composeAndShow();
    EXPECT_EQ(screenMismatches(), 0);
}

}  // namespace
}  // namespace trek::test
