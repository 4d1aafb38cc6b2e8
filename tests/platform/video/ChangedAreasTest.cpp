/*
 * Checks how changed rectangles are gathered and handed to the host. The first two tests feed
 * ChangedAreas directly: one pins the exact list kept, the other pushes in far more rectangles
 * than the limit and checks coverage pixel by pixel. The last goes through Video, where marks on
 * page 0 build up until takeFrame hands them out and starts afresh. Corners are inclusive
 * throughout.
 */
#include "platform/video/ChangedAreas.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/video/Video.h"

namespace {

using host::DirtyRect;
using platform::ChangedAreas;

// Plain vectors can be compared and printed by the checks; order is kept, so a test also fixes the
// order in which areas are listed.
std::vector<std::vector<int>> listOf(const std::vector<DirtyRect>& areas) {
    std::vector<std::vector<int>> out;
    for (const DirtyRect& r : areas) out.push_back({r.x1, r.y1, r.x2, r.y2});
    return out;
}

bool covered(const std::vector<DirtyRect>& areas, int x, int y) {
    for (const DirtyRect& r : areas)
        if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) return true;
    return false;
}

TEST(ChangedAreas, KeepsRectanglesApartAndDropsThoseInsideOthers) {
    struct Case {
        const char* what;
        std::vector<DirtyRect> added;
        std::vector<std::vector<int>> kept;
    };
    const std::vector<Case> cases{
        {"two apart", {{0, 0, 9, 9}, {100, 50, 120, 60}}, {{0, 0, 9, 9}, {100, 50, 120, 60}}},
        {"one inside another", {{0, 0, 9, 9}, {2, 2, 5, 5}}, {{0, 0, 9, 9}}},
        {"one over two", {{2, 2, 5, 5}, {20, 2, 25, 5}, {0, 0, 30, 9}}, {{0, 0, 30, 9}}},
        {"overlapping, neither inside", {{0, 0, 9, 9}, {5, 5, 14, 14}}, {{0, 0, 9, 9}, {5, 5, 14, 14}}},
    };
    for (const Case& c : cases) {
        ChangedAreas areas;
        for (const DirtyRect& r : c.added) areas.add(r);
        EXPECT_EQ(listOf(areas.areas()), c.kept) << c.what;
    }
}

// Past the limit nothing is lost: every pixel drawn lies in some area kept,
// and the bounds are the rectangle around all of them.
TEST(ChangedAreas, ManyRectanglesStayFewAndCoverEveryPixelDrawn) {
    std::mt19937 random(7);
    ChangedAreas areas;
    std::vector<DirtyRect> added;
    for (int i = 0; i < 200; ++i) {
        const int x = static_cast<int>(random() % 600), y = static_cast<int>(random() % 400);
        // Adding 0 to 39 to an inclusive corner gives sides of 1 to 40 pixels.
        const DirtyRect r{x, y, x + static_cast<int>(random() % 40), y + static_cast<int>(random() % 40)};
        added.push_back(r);
        areas.add(r);
    }
    EXPECT_LE(areas.areas().size(), ChangedAreas::kMaxAreas);
    // Growing from the first rectangle, not from zeros, keeps the origin out of the union unless
    // something was drawn there.
    DirtyRect all = added[0];
    for (const DirtyRect& r : added) {
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) ASSERT_TRUE(covered(areas.areas(), x, y)) << x << "," << y;
        all = {std::min(all.x1, r.x1), std::min(all.y1, r.y1), std::max(all.x2, r.x2), std::max(all.y2, r.y2)};
    }
    EXPECT_EQ(listOf({areas.bounds()}), listOf({all}));
}

// What the host is handed: the squares drawn, clipped to the page, then
// nothing until something is drawn again.
TEST(ChangedAreas, AFrameNamesTheSquaresDrawnOnPageZero) {
    platform::Video video;
    video.setMode(platform::modeVga16);
    // This frame is dropped so that nothing pending from the mode set mixes with the marks below.
    video.takeFrame();
    video.markDirty(0, 10, 10, 73, 73);
    video.markDirty(0, 600, 400, 700, 500);  // cut at the page's edge
    video.markDirty(1, 0, 0, 5, 5);          // another page: not shown
    const host::Frame f = video.takeFrame();
    EXPECT_EQ(listOf(f.areas), (std::vector<std::vector<int>>{{10, 10, 73, 73}, {600, 400, 639, 479}}));
    // The one rectangle around both areas; had the mark on page 1 counted, its corner would be (0,
    // 0).
    EXPECT_EQ(listOf({f.dirty}), (std::vector<std::vector<int>>{{10, 10, 639, 479}}));
    EXPECT_FALSE(video.changed());
    EXPECT_TRUE(video.takeFrame().areas.empty());
}

}  // namespace
