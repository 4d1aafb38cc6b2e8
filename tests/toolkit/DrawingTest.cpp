/*
 * Checks the drawing helpers, view painting, screen mode and font calls and run images by reading
 * back single pixels of the headless screen. Colour 0 stands for untouched background, so a test
 * counts or compares the pixels that differ from it. The drawing colour, clip and active page are
 * shared state that outlasts a call. Tests therefore set them before drawing, and several check
 * that the code under test puts them back.
 */
#include "toolkit/core/Drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/video/Graphics.h"
#include "tests/toolkit/HeadlessScreen.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/RunImage.h"
#include "toolkit/core/Screen.h"

namespace gfx = platform::gfx;

namespace toolkit {
namespace {

class TkDrawing : public test::HeadlessScreen {
protected:
    // A recognisable picture on page 1: every pixel knows where it came from.
    static int source(int x, int y) { return 1 + (x * 3 + y * 7) % 15; }
    void paintSourcePage() {
        // Written straight into the page, so the active page and clip play no part. The values run
        // from 1 to 15, never 0, so a copied pixel always differs from the background: source(10,
        // 20) is 1 + 170 % 15, which is 6.
        uint8_t* page = machine().video().page(1);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) page[y * 640 + x] = static_cast<uint8_t>(source(x, y));
    }
    // Both corners are inclusive.
    int countNonZero(int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += pixel(x, y) != 0;
        return n;
    }
};

TEST_F(TkDrawing, BevelOfThicknessTwo) {
    const int light = 15, dark = 8;
    drawBevel(light, dark, bevelRaised, 0, 0, 10, 10, 2);
    // Works out each pixel independently of the drawing order in drawBevel(). Dark is tested first
    // because it wins where rings meet, but the dark right side starts one row down: (10, 0) is
    // light and (0, 10) is dark.
    auto expected = [&](int x, int y) {
        // Rings drawn light first, dark over them where they meet.
        const bool darkRing0 = (x == 10 && y >= 1 && y <= 10) || (y == 10 && x <= 10);
        const bool darkRing1 = (x == 9 && y >= 2 && y <= 9) || (y == 9 && x >= 1 && x <= 9);
        const bool lightRing0 = (x == 0 && y <= 9) || (y == 0 && x <= 10);
        const bool lightRing1 = (x == 1 && y >= 1 && y <= 8) || (y == 1 && x >= 1 && x <= 9);
        if (darkRing0 || darkRing1) return dark;
        if (lightRing0 || lightRing1) return light;
        return 0;
    };
    // Goes two pixels past the bevel, to catch anything drawn outside it.
    for (int y = 0; y <= 12; ++y)
        for (int x = 0; x <= 12; ++x) ASSERT_EQ(pixel(x, y), expected(x, y)) << x << "," << y;
    EXPECT_EQ(gfx::getColour(), dark) << "left at the bottom-right colour";

    // Sunken swaps the two colours, so the one left behind is now light.
    drawBevel(light, dark, bevelSunken, 20, 0, 30, 10, 1);
    EXPECT_EQ(pixel(20, 5), dark);
    EXPECT_EQ(pixel(25, 0), dark);
    EXPECT_EQ(pixel(30, 5), light);
    EXPECT_EQ(pixel(25, 10), light);
    EXPECT_EQ(gfx::getColour(), light);
}

TEST_F(TkDrawing, CopyRectClipsSourceToScreenAndDestinationToTheView) {
    paintSourcePage();
    struct Case {
        const char* what;
        Rect viewClip;
        int x1, y1, x2, y2, dx, dy;
        // Expected destination area (inclusive) and its source top-left;
        // an empty area means nothing is copied.
        Rect dest;
        Point from;
    };
    // These rectangles are two inclusive corners, unlike those given to a view's constructor,
    // which are a position and a size. In "source left of the screen" five columns are lost, so
    // the copy starts at 105 instead of 100. In "clipped by the view" the destination starts 20
    // right and 10 down of (100, 200), so the source starts at (30, 30). A source one pixel wide
    // or high copies nothing.
    const Case cases[] = {
        {"plain", {0, 0, 639, 479}, 10, 20, 49, 39, 100, 200, {100, 200, 139, 219}, {10, 20}},
        {"source left of the screen", {0, 0, 639, 479}, -5, 0, 20, 9, 100, 100, {105, 100, 125, 109}, {0, 0}},
        {"source above the screen", {0, 0, 639, 479}, 0, -3, 9, 9, 300, 300, {300, 303, 309, 312}, {0, 0}},
        {"clipped by the view", {120, 210, 130, 400}, 10, 20, 49, 39, 100, 200, {120, 210, 130, 219}, {30, 30}},
        {"destination outside the view", {400, 400, 500, 450}, 10, 20, 49, 39, 100, 200, {0, 0, -1, -1}, {}},
        {"one pixel wide", {0, 0, 639, 479}, 10, 20, 10, 39, 100, 200, {0, 0, -1, -1}, {}},
        {"one pixel high", {0, 0, 639, 479}, 10, 20, 49, 20, 100, 200, {0, 0, -1, -1}, {}},
        {"source past the right edge", {0, 0, 639, 479}, 630, 0, 700, 4, 10, 400, {10, 400, 19, 404}, {630, 0}},
    };
    for (const Case& c : cases) {
        // Each case starts from a blank page 0. The clip is reset first, or the fill might not
        // reach what the case before left behind.
        gfx::setPage(0);
        gfx::setColour(0);
        gfx::resetClip();
        gfx::fillRect(0, 0, 639, 479);
        View view(Rect(0, 0, 10, 10), 0);
        view.clip = c.viewClip;
        // Page 1 is made active although the copy goes to page 0, so the check below shows that
        // copyRect() puts the page back.
        gfx::setPage(1);
        copyRect(view, c.x1, c.y1, c.x2, c.y2, c.dx, c.dy, 1, 0);
        EXPECT_EQ(gfx::getPage(), 1) << c.what << ": the active page is kept";
        gfx::setPage(0);
        // The empty cases are written with a right edge of -1, left of their left edge.
        const bool empty = c.dest.b.x < c.dest.a.x;
        int wrong = 0;
        int stray = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // Inside the area a pixel must equal the source at the same offset: in the
                // view-clipped case (125, 215) comes from (35, 35). Outside it everything must
                // still be 0.
                const bool inside = !empty && x >= c.dest.a.x && x <= c.dest.b.x && y >= c.dest.a.y && y <= c.dest.b.y;
                if (inside)
                    wrong += pixel(x, y) != source(c.from.x + x - c.dest.a.x, c.from.y + y - c.dest.a.y);
                else
                    stray += pixel(x, y) != 0;
            }
        EXPECT_EQ(wrong, 0) << c.what;
        EXPECT_EQ(stray, 0) << c.what;
    }
}

// Markers are left out whether or not they pair up, so "a~b" counts 2 and "~~~" counts 0. The
// marker is the caller's choice, as the last check shows with a dash.
TEST(TkVisibleLength, CountsWhatATitleShows) {
    const struct {
        const char* text;
        int length;
    } cases[] = {{"E~x~it", 4}, {"~O~k", 2}, {"", 0}, {"Plain", 5}, {"~~~", 0}, {"a~b", 2}};
    for (const auto& c : cases) EXPECT_EQ(visibleLength(c.text, '~'), c.length) << c.text;
    EXPECT_EQ(visibleLength("a-b-c", '-'), 3);
}

// The owner covers columns 100 to 299, and the view would run from 250 to 349. Only 250 to 299 may
// be painted, on rows 110 to 159, which makes the 50 by 50 pixels counted below.
TEST_F(TkDrawing, ViewPaintsItsRectangleInsideItsOwnersAndRestoresState) {
    test::QueueRoot root;
    auto* owner = new Group(Rect(100, 100, 200, 100), 0);
    root.insert(owner);
    auto* v = new View(Rect(150, 10, 100, 50), 4);  // hangs over the owner's right edge
    owner->insert(v);
    // A colour other than the view's own 4, so that a drawView() which failed to restore it would
    // show.
    gfx::setColour(9);
    const int shown = pointerShowCount();
    v->drawView();
    EXPECT_EQ(gfx::getColour(), 9);
    EXPECT_EQ(pointerShowCount(), shown);
    EXPECT_EQ(pixel(250, 110), 4);
    EXPECT_EQ(pixel(299, 159), 4);
    EXPECT_EQ(pixel(300, 110), 0) << "clipped to the owner";
    EXPECT_EQ(pixel(249, 110), 0);
    EXPECT_EQ(pixel(250, 160), 0);
    EXPECT_EQ(countNonZero(0, 0, 639, 479), 50 * 50);

    // Hidden before the page is cleared, so nothing painted up to then can be counted.
    v->hide();
    gfx::setColour(0);
    gfx::resetClip();
    gfx::fillRect(0, 0, 639, 479);
    v->drawView();
    EXPECT_EQ(countNonZero(0, 0, 639, 479), 0) << "an invisible view draws nothing";
}

// The first draw puts a dashed outline on a blank page and the second must take it off again. The
// drawing mode has to be back at replace in between, or later drawing would go wrong.
TEST_F(TkDrawing, DraggingGroupDrawsAnOutlineThatASecondDrawErases) {
    test::QueueRoot root;
    auto* g = new Group(Rect(100, 100, 41, 21), 0);
    root.insert(g);
    g->setState(stDragging, true, false);
    g->drawView();
    // Dashes of four from (101, 101) along the top; the corner itself is
    // where the last side meets the first.
    const int top[] = {15, 15, 15, 0, 0, 0, 0, 15, 15, 15};
    // The first dash covers columns 101 to 104. Starting at 102 shows its last three pixels, then
    // four blank, then the next dash from 109.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(pixel(102 + i, 101), top[i]) << i;
    EXPECT_GT(countNonZero(101, 101, 140, 120), 40);
    EXPECT_EQ(countNonZero(102, 102, 138, 118), 0) << "only the outline";
    EXPECT_EQ(gfx::getDrawMode(), gfx::DrawMode::replace);
    g->drawView();
    EXPECT_EQ(countNonZero(0, 0, 639, 479), 0);
}

// The painted square is the witness: it would be lost if the call cleared the screen.
TEST_F(TkDrawing, SetModeMinusOneChangesNothing) {
    gfx::setColour(5);
    gfx::fillRect(10, 10, 20, 20);
    ASSERT_TRUE(inputInstalled());
    Screen screen;  // records the mode in force
    screen.setMode(-1, 0);
    EXPECT_EQ(pixel(15, 15), 5);
    EXPECT_TRUE(inputInstalled());
    EXPECT_EQ(Screen::lastColumn(), 639);
    EXPECT_EQ(Screen::lastRow(), 479);
    EXPECT_EQ(Screen::lineHeight(), 16);
    EXPECT_EQ(Screen::currentMode(), 18);
}

// 11 is tried while 8 is in force, so an unknown height shows as no change.
TEST_F(TkDrawing, SetFontSelectsKnownHeightsOnly) {
    setFont(8);
    EXPECT_EQ(gfx::fontHeight(), 8);
    setFont(11);
    EXPECT_EQ(gfx::fontHeight(), 8);
    setFont(Screen::lineHeight());
    EXPECT_EQ(gfx::fontHeight(), 16);
}

// The data are pairs of colour and length. Runs of 2, 0, 3 and 3 make 8 pixels, which at width 3
// need three rows, the last part filled; the empty run still counts as a run. 0x15 is drawn as 5.
TEST_F(TkDrawing, RunImageFillsRowsUpwardsFromTheLowerLeftCorner) {
    // 3 wide: a run that passes the right edge goes on at the left of the row
    // above; a length of 0 draws nothing; only the low 4 bits of a colour count.
    RunImage picture{3, {4, 2, 7, 0, 0x15, 3, 9, 3}};
    EXPECT_EQ(picture.runCount(), 4);
    EXPECT_EQ(picture.height(), 3);
    gfx::setColour(12);
    picture.draw(100, 50);
    // Row 50 is the bottom one, so the first expected row is at 48.
    const int expected[3][3] = {{9, 9, 0}, {5, 5, 9}, {4, 4, 5}};  // top row first, part filled
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(pixel(100 + x, 48 + row), expected[row][x]) << x << "," << row;
    EXPECT_EQ(pixel(100, 47), 0) << "nothing above the last row";
    EXPECT_EQ(pixel(103, 50), 0) << "nothing right of the width";
    EXPECT_EQ(gfx::getColour(), 12) << "the drawing colour is kept";

    // With no width there is no row to fill, so the run of 200 draws nothing and the height is 0.
    RunImage empty{0, {4, 200}};
    empty.draw(0, 479);
    EXPECT_EQ(pixel(0, 479), 0);
    EXPECT_EQ(empty.height(), 0);
}

// The 2000 bytes are 1000 runs of 6 pixels, or 6000 rows at width 1. Only 11 of them, rows 10 up
// to 0, fit on the page.
TEST_F(TkDrawing, RunImageRunningOffThePageTopStops) {
    // 1 pixel wide, far more rows than the page has: drawn up to row 0 and clipped.
    RunImage tall{1, std::vector<uint8_t>(2000, 6)};
    tall.draw(5, 10);
    for (int y = 0; y <= 10; ++y) EXPECT_EQ(pixel(5, y), 6) << y;
    EXPECT_EQ(pixel(5, 11), 0);
}

}  // namespace
}  // namespace toolkit
