/*
 * Checks the small lookups behind the map and its messages: where a tile lies on the sheet, what a
 * cell outside the map reads as, how far the camera may go, and which error numbers have a text.
 */
#include <gtest/gtest.h>

#include "tests/trekveld/WorldFixture.h"
#include "trekveld/DeviceErrorTable.h"

namespace trek::test {
namespace {

TEST(TileOriginTest, halvesOfTheSheet) {
    const std::pair<int, TileOrigin> cases[] = {
        {0, {0, 0}},     {9, {144, 0}},    {10, {0, 16}},     {119, {144, 176}},  // below the 176 rows
        {120, {160, 0}}, {131, {176, 16}}, {239, {304, 176}}, {240, {0, 0}},     {-1, {0, 0}}, {256, {0, 0}},
    };
    // Each half holds 120 tiles, ten to a row: 131 is number 11 of the right half, so row 1,
    // column 1, at 160 + 16 = 176 and 16.
    for (const auto& [t, origin] : cases) EXPECT_EQ(tileOrigin(t), origin) << t;
}

TEST(LevelMapTest, cellsOutsideTheMapReadEmpty) {
    makeMap(20, 12);
    // With every cell Solid, an Empty can only come from the bounds check.
    for (uint8_t& k : levelMap.kind) k = Solid;
    EXPECT_EQ(levelMap.kindAt(19, 11), Solid);
    for (auto [c, r] : {std::pair{20, 0}, {0, 12}, {-1, 0}, {0, -1}, {400, 400}})
        EXPECT_EQ(levelMap.kindAt(c, r), Empty) << c << "," << r;
}

TEST(LevelMapTest, cameraLimitsTruncate) {
    EXPECT_EQ(computeLimitX(20), 175);  // (320 - 144) / 4 * 4 - 1
    EXPECT_EQ(computeLimitX(21), 191);
    EXPECT_EQ(computeLimitY(12), 127);
    EXPECT_EQ(computeLimitY(13), 143);
}

TEST(DeviceErrorTableTest, numbersOutsideTheTableGiveNoText) {
    EXPECT_EQ(deviceErrorText(1), "Your disk is write protected.");
    EXPECT_EQ(deviceErrorText(23), "inability to open map file.");
    EXPECT_EQ(deviceErrorText(0), "");
    EXPECT_EQ(deviceErrorText(24), "");
    EXPECT_EQ(deviceErrorText(-1), "");
}

}  // namespace
}  // namespace trek::test
