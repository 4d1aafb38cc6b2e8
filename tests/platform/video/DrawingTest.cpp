#include <gtest/gtest.h>

#include "tests/platform/video/VideoFixture.h"

namespace videotest {
namespace gfx = platform::gfx;

namespace {

class Drawing : public VideoFixture {};

// The pixels of a line from (0, 0) to (5, 2), the shallow first octant.
const std::vector<Pixel> kShallow = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};

}  // namespace

TEST_F(Drawing, LinesCoverAllEightOctantsWithBothEndPoints) {
    // Each octant is a mirror or transpose of the same line; its pixels must
    // be the same mirror or transpose of kShallow.
    struct Case {
        int sx, sy;
        bool steep;
    };
    const Case cases[] = {{1, 1, false},   {1, 1, true},   {-1, 1, true}, {-1, 1, false},
                          {-1, -1, false}, {-1, -1, true}, {1, -1, true}, {1, -1, false}};
    const int cx = 50, cy = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sx " << c.sx << " sy " << c.sy << " steep " << c.steep);
        gfx::setColour(0);
        gfx::fillRect(0, 0, 100, 100);
        gfx::setColour(4);
        PixelSet expected;
        for (const Pixel& p : kShallow) {
            const int a = p.first, b = p.second;
            expected.insert(c.steep ? Pixel{cx + c.sx * b, cy + c.sy * a} : Pixel{cx + c.sx * a, cy + c.sy * b});
        }
        const int ex = c.steep ? cx + c.sx * 2 : cx + c.sx * 5;
        const int ey = c.steep ? cy + c.sy * 5 : cy + c.sy * 2;
        gfx::moveTo(cx, cy);
        gfx::lineTo(ex, ey);
        EXPECT_EQ(lit(), expected);
        EXPECT_EQ(gfx::posX(), ex);
        EXPECT_EQ(gfx::posY(), ey);
    }
}

TEST_F(Drawing, LineGivesTheSamePixelsFromEitherEnd) {
    // (4, 2) puts the ideal line exactly between two rows at x = 1 and 3;
    // the tie rule must not depend on the direction of drawing.
    const int ends[][4] = {{0, 0, 4, 2}, {0, 0, 2, 4}, {3, 9, 9, 6}, {10, 0, 0, 3}, {0, 0, 7, 7}};
    for (const auto& e : ends) {
        gfx::setColour(0);
        gfx::fillRect(0, 0, 30, 30);
        gfx::setColour(1);
        gfx::line(e[0], e[1], e[2], e[3]);
        const PixelSet forward = lit();
        gfx::setColour(0);
        gfx::fillRect(0, 0, 30, 30);
        gfx::setColour(1);
        gfx::line(e[2], e[3], e[0], e[1]);
        EXPECT_EQ(lit(), forward) << e[0] << "," << e[1] << " " << e[2] << "," << e[3];
    }
    gfx::setColour(0);
    gfx::fillRect(0, 0, 30, 30);
    gfx::setColour(1);
    gfx::line(0, 0, 4, 2);
    EXPECT_EQ(lit(), (PixelSet{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
}

TEST_F(Drawing, DegenerateAndAxisLines) {
    gfx::line(7, 8, 7, 8);
    EXPECT_EQ(lit(), (PixelSet{{7, 8}}));
    gfx::setColour(0);
    gfx::point(7, 8);
    gfx::setColour(2);
    gfx::moveTo(3, 4);
    gfx::lineRel(3, 0);
    gfx::lineRel(0, -2);
    EXPECT_EQ(lit(), (PixelSet{{3, 4}, {4, 4}, {5, 4}, {6, 4}, {6, 3}, {6, 2}}));

    // Far beyond the page: still the visible part of the same line.
    gfx::setColour(0);
    gfx::fillRect(0, 0, 20, 20);
    gfx::setColour(2);
    gfx::line(-2000000000, 5, 2000000000, 5);
    EXPECT_EQ(lit().size(), 640u);
}

TEST_F(Drawing, DashedLineStartsWithBit15AtTheCurrentPosition) {
    gfx::moveTo(0, 5);
    gfx::dashRel(19, 0, 0xF0F0);
    PixelSet expected;
    for (int x : {0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19}) expected.insert({x, 5});
    EXPECT_EQ(lit(), expected);
    EXPECT_EQ(gfx::posX(), 19);

    // Drawn leftwards, the pattern still begins at the current position and
    // comes round again after 16 pixels.
    gfx::setColour(0);
    gfx::fillRect(0, 0, 30, 10);
    gfx::setColour(3);
    gfx::moveTo(19, 5);
    gfx::dashRel(-19, 0, 0xE000);
    EXPECT_EQ(lit(), (PixelSet{{19, 5}, {18, 5}, {17, 5}, {3, 5}, {2, 5}, {1, 5}}));
    EXPECT_EQ(gfx::posX(), 0);
}

TEST_F(Drawing, FillRectIsInclusiveAndClipped) {
    gfx::fillRect(2, 3, 4, 5);
    EXPECT_EQ(lit().size(), 9u);
    EXPECT_EQ(gfx::readPoint(2, 3), 15);
    EXPECT_EQ(gfx::readPoint(4, 5), 15);
    EXPECT_EQ(gfx::readPoint(5, 5), 0);

    gfx::setColour(0);
    gfx::fillRect(0, 0, gfx::maxX(), gfx::maxY());
    gfx::setColour(9);
    gfx::setClip(5, 5, 10, 10);
    gfx::fillRect(-100, -100, 1000, 1000);
    PixelSet square;
    for (int y = 5; y <= 10; ++y)
        for (int x = 5; x <= 10; ++x) square.insert({x, y});
    EXPECT_EQ(lit(), square);

    // Lines are cut at the same inclusive corners.
    gfx::setColour(0);
    gfx::resetClip();
    gfx::fillRect(0, 0, 20, 20);
    gfx::setClip(5, 5, 10, 10);
    gfx::setColour(9);
    gfx::line(0, 0, 20, 20);
    gfx::line(0, 7, 20, 7);
    PixelSet cut;
    for (int i = 5; i <= 10; ++i) {
        cut.insert({i, i});
        cut.insert({i, 7});
    }
    EXPECT_EQ(lit(), cut);

    // Corners given the wrong way round fill nothing.
    gfx::resetClip();
    gfx::setColour(0);
    gfx::fillRect(0, 0, 20, 20);
    gfx::setColour(9);
    gfx::fillRect(10, 10, 5, 5);
    EXPECT_TRUE(lit().empty());
}

TEST_F(Drawing, ColourIsMaskedToTheMode) {
    gfx::setColour(0x1C);
    gfx::point(1, 1);
    EXPECT_EQ(gfx::readPoint(1, 1), 0x0C);
    EXPECT_EQ(gfx::readPoint(-1, 0), -1);
    EXPECT_EQ(gfx::readPoint(640, 0), -1);
    enter(platform::modeVga256);
    gfx::setColour(0x1C);
    gfx::point(1, 1);
    EXPECT_EQ(gfx::readPoint(1, 1), 0x1C);
}

TEST_F(Drawing, FilledTriangleIncludesItsOutline) {
    const gfx::Vertex tri[] = {{2, 2}, {10, 2}, {2, 10}};
    gfx::fillPolygon(tri, 3);
    PixelSet expected;
    for (int y = 2; y <= 10; ++y)
        for (int x = 2; x <= 12 - y; ++x) expected.insert({x, y});
    EXPECT_EQ(lit(), expected);

    // A steeper, lopsided triangle: whatever the interior rule gives, every
    // pixel line() draws along its edges is part of the fill.
    const gfx::Vertex odd[] = {{30, 3}, {41, 17}, {25, 12}};
    gfx::setColour(6);
    gfx::fillPolygon(odd, 3);
    const PixelSet filled = lit();
    gfx::setColour(0);
    gfx::fillRect(0, 0, 60, 60);
    gfx::setColour(6);
    for (int i = 0; i < 3; ++i) gfx::line(odd[i].x, odd[i].y, odd[(i + 1) % 3].x, odd[(i + 1) % 3].y);
    for (const Pixel& p : lit()) EXPECT_TRUE(filled.count(p)) << p.first << "," << p.second;
}

TEST_F(Drawing, ConcavePolygonLeavesItsNotchOpen) {
    // A "U": the notch between x 4 and 6 is open from row 5 down.
    const gfx::Vertex u[] = {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {4, 4}, {4, 10}, {0, 10}};
    gfx::fillPolygon(u, 8);
    PixelSet expected;
    for (int y = 0; y <= 10; ++y)
        for (int x = 0; x <= 10; ++x)
            if (y <= 4 || x != 5) expected.insert({x, y});
    EXPECT_EQ(lit(), expected);
}

TEST_F(Drawing, ExclusiveOrTwiceRestoresThePage) {
    scribble();
    const std::vector<uint8_t> before = pageCopy(0);
    gfx::setDrawMode(gfx::DrawMode::exclusiveOr);
    gfx::setColour(11);
    const gfx::Vertex shape[] = {{100, 100}, {160, 120}, {130, 180}, {120, 130}};
    for (int round = 0; round < 2; ++round) {
        gfx::box(10, 10, 50, 30);
        gfx::box(70, 10, 70, 30);  // one column wide: no pixel twice
        gfx::fillPolygon(shape, 4);
        gfx::fillRect(200, 200, 260, 240);
        gfx::moveTo(300, 300);
        gfx::lineRel(40, 10);
        gfx::lineRel(-10, 40);
        gfx::lineRel(-30, -50);
        gfx::moveTo(400, 50);
        gfx::dashRel(100, 33, 0xA5C3);
        gfx::moveTo(20, 400);
        gfx::text("XOR \xDB\xB0");
    }
    EXPECT_EQ(pageCopy(0), before);

    // And once changes something, each outline pixel exactly once.
    gfx::box(10, 10, 12, 12);
    int changed = 0;
    const std::vector<uint8_t> after = pageCopy(0);
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
            ++changed;
            EXPECT_EQ(after[i], before[i] ^ 11);
        }
    }
    EXPECT_EQ(changed, 8);
}

TEST_F(Drawing, WritesToPageZeroAreReportedAndOtherPagesAreNot) {
    video().takeFrame();
    gfx::setPage(1);
    gfx::fillRect(10, 10, 20, 20);
    EXPECT_FALSE(video().changed());
    gfx::setPage(0);
    gfx::line(30, 40, 35, 42);
    const host::Frame frame = video().takeFrame();
    EXPECT_EQ(frame.dirty.x1, 30);
    EXPECT_EQ(frame.dirty.y1, 40);
    EXPECT_EQ(frame.dirty.x2, 35);
    EXPECT_EQ(frame.dirty.y2, 42);
    EXPECT_EQ(frame.page, nullptr);  // a fixed mode's page is the host's to copy
}

// A surface page (the saver's) is handed over itself, and the frame keeps
// it past a mode set that makes new pages.
TEST_F(Drawing, ASurfacePageIsHandedOverAndOutlivesAModeSet) {
    video().setSurfaceMode(64, 32);
    gfx::line(30, 20, 35, 22);
    const host::Frame frame = video().takeFrame();
    ASSERT_NE(frame.page, nullptr);
    EXPECT_EQ(frame.page->data(), frame.pixels);
    EXPECT_EQ(frame.page->size(), 64u * 32u);
    EXPECT_NE(frame.pixels[20 * 64 + 30], 0);
    enter(platform::modeVga16);
    EXPECT_NE(video().page(0), frame.pixels);
    EXPECT_NE(frame.pixels[20 * 64 + 30], 0);
    EXPECT_EQ(frame.pixels[0], 0);
}

TEST_F(Drawing, ModeSetsResetTheKitState) {
    EXPECT_EQ(gfx::maxX(), 639);
    EXPECT_EQ(gfx::maxY(), 479);
    EXPECT_EQ(gfx::charHeight(), 16);
    gfx::setPage(1);
    gfx::setPage(2);  // mode 18 has two pages: ignored
    EXPECT_EQ(gfx::getPage(), 1);
    gfx::setClip(1, 1, 2, 2);
    enter(platform::modeVga256);
    EXPECT_EQ(gfx::getMode(), 19);
    EXPECT_EQ(gfx::maxX(), 319);
    EXPECT_EQ(gfx::maxY(), 199);
    EXPECT_EQ(gfx::charHeight(), 8);
    EXPECT_EQ(gfx::getPage(), 0);
    gfx::setPage(3);
    EXPECT_EQ(gfx::getPage(), 3);
    gfx::fillRect(0, 0, 319, 199);  // whole page: the clip was reset
    EXPECT_EQ(lit().size(), 320u * 200u);
    EXPECT_TRUE(headless_.host().visible());

    gfx::setMode(platform::modeText);
    EXPECT_EQ(gfx::getMode(), 3);
    EXPECT_EQ(video().pageCount(), 0);
    EXPECT_FALSE(headless_.host().visible());
    gfx::fillRect(0, 0, 10, 10);  // nothing to draw on, nothing breaks
    EXPECT_EQ(gfx::readPoint(0, 0), -1);

    EXPECT_TRUE(gfx::testMode(18));
    headless_.host().setDisplayAvailable(false);
    EXPECT_FALSE(gfx::testMode(18));
    EXPECT_TRUE(gfx::testMode(3));
    EXPECT_FALSE(gfx::testMode(13));
}

}  // namespace videotest
