#include <gtest/gtest.h>

#include "tests/trekveld/WorldFixture.h"
#include "trekveld/Switches.h"

namespace trek::test {
namespace {

class SwitchTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        makeMap(40, 20);
    }
    // A switch cell for `id` at (c, r).
    void addSwitch(int c, int r, int id, uint8_t trigger = SwitchUp) {
        levelMap.trigger[at(c, r)] = trigger;
        levelMap.link[at(c, r)] = static_cast<uint8_t>(id);
    }
    void mark(int c, int r, int w, int h, int id) {
        for (int y = r; y < r + h; ++y)
            for (int x = c; x < c + w; ++x) levelMap.link[at(x, y)] = static_cast<uint8_t>(id + RegionMarkBase);
    }
};

TEST_F(SwitchTest, regionsFromTheLinkLayer) {
    addSwitch(0, 0, 1);
    mark(5, 2, 3, 2, 1);
    mark(30, 10, 3, 2, 1);
    // Only one rectangle: both corners are the same cell.
    addSwitch(1, 0, 2);
    mark(10, 5, 2, 4, 2);
    // A second rectangle on the same rows, further right.
    addSwitch(2, 0, 3);
    mark(4, 15, 2, 2, 3);
    mark(9, 15, 2, 2, 3);
    // A trigger of 255 keeps its link out; nothing else names id 4.
    addSwitch(3, 0, 4, Excluded);
    mark(20, 5, 1, 1, 4);
    // A link without a trigger names nothing either.
    levelMap.link[at(4, 0)] = 5;
    mark(22, 5, 1, 1, 5);

    computeRegions();
    EXPECT_EQ(levelMap.regions[1], (SwitchRegion{5, 2, 30, 10, 3, 2}));
    EXPECT_EQ(levelMap.regions[2], (SwitchRegion{10, 5, 10, 5, 2, 4}));
    EXPECT_EQ(levelMap.regions[3], (SwitchRegion{4, 15, 9, 15, 2, 2}));
    EXPECT_EQ(levelMap.regions[4], SwitchRegion{});
    EXPECT_EQ(levelMap.regions[5], SwitchRegion{});
}

TEST_F(SwitchTest, runsStopAtTheMapEdges) {
    addSwitch(0, 0, 1);
    mark(38, 17, 2, 3, 1);
    computeRegions();
    EXPECT_EQ(levelMap.regions[1], (SwitchRegion{38, 17, 38, 17, 2, 3}));
}

TEST_F(SwitchTest, exchangeSwapsTileAndKindAndASecondOneRestores) {
    addSwitch(0, 0, 1);
    mark(2, 2, 2, 2, 1);
    mark(30, 12, 2, 2, 1);
    for (int i = 0; i < 4; ++i) {
        levelMap.tile[at(2 + i % 2, 2 + i / 2)] = static_cast<uint8_t>(10 + i);
        levelMap.kind[at(2 + i % 2, 2 + i / 2)] = Solid;
        levelMap.tile[at(30 + i % 2, 12 + i / 2)] = static_cast<uint8_t>(20 + i);
    }
    computeRegions();
    const LevelMap before = levelMap;

    applySwitch(levelMap.index(0, 0));
    EXPECT_EQ(levelMap.tile[at(3, 3)], 23);
    EXPECT_EQ(levelMap.kind[at(3, 3)], Empty);
    EXPECT_EQ(levelMap.tile[at(31, 13)], 13);
    EXPECT_EQ(levelMap.kind[at(31, 13)], Solid);
    EXPECT_EQ(levelMap.link, before.link);
    EXPECT_EQ(levelMap.trigger, before.trigger);
    // Only the first rectangle is redrawn, at its page cells.
    EXPECT_EQ(render.cells, (std::vector<DrawnCell>{{20, 2, 2}, {21, 3, 2}, {22, 2, 3}, {23, 3, 3}}));

    applySwitch(levelMap.index(0, 0));
    EXPECT_EQ(levelMap.tile, before.tile);
    EXPECT_EQ(levelMap.kind, before.kind);
}

TEST_F(SwitchTest, singleRectangleExchangeChangesNothing) {
    addSwitch(0, 0, 1);
    mark(2, 2, 2, 2, 1);
    levelMap.tile[at(2, 2)] = 7;
    levelMap.kind[at(3, 2)] = Solid;
    computeRegions();
    const LevelMap before = levelMap;
    applySwitch(levelMap.index(0, 0));
    EXPECT_EQ(levelMap.tile, before.tile);
    EXPECT_EQ(levelMap.kind, before.kind);
}

struct ViewCase {
    int ox;
    int oy;
    int x0;
    int y0;
    int w;
    int h;
    size_t drawn;
};

class SwitchViewTest : public SwitchTest, public ::testing::WithParamInterface<ViewCase> {};

// Near means the first rectangle's top-left lies within 10 columns and 6
// rows of the view centre, cell ((Ox + 160) / 16, (Oy + 96) / 16); of a near
// rectangle only the cells inside the page are drawn.
TEST_P(SwitchViewTest, redrawsOnlyNearTheView) {
    const ViewCase& c = GetParam();
    makeMap(80, 40);
    camera.Ox = static_cast<int16_t>(c.ox);
    camera.Oy = static_cast<int16_t>(c.oy);
    addSwitch(0, 0, 1);
    mark(c.x0, c.y0, c.w, c.h, 1);
    mark(60, 30, 1, 1, 1);
    computeRegions();
    applySwitch(0);
    EXPECT_EQ(render.cells.size(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Distances, SwitchViewTest,
                         ::testing::Values(ViewCase{0, 0, 19, 6, 1, 1, 1},
                                           ViewCase{0, 0, 18, 0, 4, 1, 2},   // cells past the page's last column
                                           ViewCase{0, 0, 10, 12, 1, 1, 0},  // near, but below the page
                                           ViewCase{320, 160, 20, 10, 3, 1, 3},
                                           ViewCase{320, 160, 19, 10, 3, 1,
                                                    0},  // eleven columns off: two cells in the page stay
                                           ViewCase{320, 160, 20, 9, 1, 2, 0},  // seven rows off
                                           ViewCase{320, 160, 20, 10, 1, 2, 2}));

}  // namespace
}  // namespace trek::test
