#include <gtest/gtest.h>

#include "tests/trekveld/WorldFixture.h"
#include "trekveld/Commands.h"

namespace trek::test {
namespace {

void expectInvariant() {
    EXPECT_EQ(hero.X, camera.Ox + camera.Fx + hero.Sx);
    EXPECT_EQ(hero.Y, camera.Oy + camera.Fy + hero.Sy);
}

class CameraTest : public WorldTest {};

TEST_F(CameraTest, walkingRightMovesTheHeroThenTheWindowThenThePage) {
    makeMap(60, 12);
    fillRow(2, Solid);
    hold({kbRight});
    // Near the left edge the window stands still.
    while (hero.X + 8 <= MarginX) {
        step();
        expectInvariant();
    }
    EXPECT_EQ(hero.Sx, 136);
    EXPECT_EQ(camera.Fx, 4);
    for (int fx = 8; fx < 32; fx += 4) {
        step();
        EXPECT_EQ(camera.Fx, fx);
        EXPECT_TRUE(render.scrolls.empty());
    }
    step();
    EXPECT_EQ(render.scrolls, std::vector<ScrollDirection>{ScrollDirection::left});
    EXPECT_EQ(camera.Ox, 16);
    EXPECT_EQ(camera.Fx, 16);
    EXPECT_EQ(hero.Sx, 136);
    expectInvariant();
}

TEST_F(CameraTest, atTheRightEdgeTheWindowStopsAndTheHeroWalksOn) {
    makeMap(30, 12);
    fillRow(2, Solid);
    hold({kbRight});
    steps(200);
    // The page ends at the map's last column; the window at the page's right.
    EXPECT_EQ(camera.Ox + 320, 30 * 16);
    EXPECT_EQ(camera.Fx, 32);
    EXPECT_EQ(hero.X, 30 * 16 - 16);
    EXPECT_EQ(hero.Sx, hero.X - camera.Ox - 32);
    expectInvariant();

    // And back: every scroll to the left is undone by one to the right.
    size_t rightward = render.scrolls.size();
    hold({kbLeft});
    steps(200);
    EXPECT_EQ(hero.X, 0);
    expectInvariant();
    EXPECT_EQ(camera.Ox, 0);
    EXPECT_EQ(render.scrolls.size(), 2 * rightward);
    EXPECT_EQ(render.scrolls.back(), ScrollDirection::right);
}

TEST_F(CameraTest, fallingMovesTheWindowDownAndScrollsThePageUp) {
    makeMap(20, 40);
    fillRow(39, Solid);
    std::vector<int> fy;
    while (hero.state != Stand || hero.Y == StartY) {
        step();
        expectInvariant();
        if (fy.empty() || fy.back() != camera.Fy) fy.push_back(camera.Fy);
        ASSERT_LT(fy.size(), 200u);
    }
    // Hero falls to Y = 71 in the window, then Fy runs 4..64 and the page
    // scrolls a cell at a time with Fy back to 48.
    EXPECT_EQ(fy[0], 0);
    EXPECT_EQ(fy[1], 4);
    EXPECT_EQ(fy[15], 60);
    EXPECT_EQ(fy[16], 48);
    EXPECT_EQ(hero.Y, 39 * 16 - 1);
    ASSERT_FALSE(render.scrolls.empty());
    EXPECT_EQ(render.scrolls.front(), ScrollDirection::up);
    EXPECT_EQ(camera.Oy + 192, 40 * 16);
    EXPECT_EQ(camera.Fy, 64);
}

TEST_F(CameraTest, jumpingMovesTheWindowUp) {
    makeMap(20, 40);
    fillRow(20, Solid);
    placeHero(0, 319);
    camera.Oy = 224;
    camera.Fy = 24;
    hero.Sy = static_cast<int16_t>(319 - 224 - 24);
    hold({kbSpace});
    step();
    EXPECT_EQ(camera.Fy, 20);
    steps(5);
    EXPECT_EQ(camera.Fy, 0 + 16);
    EXPECT_EQ(camera.Oy, 208);
    EXPECT_EQ(render.scrolls, std::vector<ScrollDirection>{ScrollDirection::down});
    expectInvariant();
}

}  // namespace
}  // namespace trek::test
