#include <gtest/gtest.h>

#include "tests/platform/video/VideoFixture.h"

namespace videotest {
namespace gfx = platform::gfx;

namespace {

class ImageCopy : public VideoFixture {
protected:
    void SetUp() override { enter(platform::modeVga256); }

    // What copyRect must give: the source rectangle read whole before any
    // of it is written, clipped to the page.
    std::vector<uint8_t> reference(int from, int x1, int y1, int x2, int y2, int to, int dx, int dy) {
        std::vector<uint8_t> src = pageCopy(from);
        std::vector<uint8_t> out = pageCopy(to);
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                const int tx = dx + x - x1, ty = dy + y - y1;
                if (x < 0 || y < 0 || x >= 320 || y >= 200 || tx < 0 || ty < 0 || tx >= 320 || ty >= 200) continue;
                out[static_cast<size_t>(ty * 320 + tx)] = src[static_cast<size_t>(y * 320 + x)];
            }
        return out;
    }
};

}  // namespace

TEST_F(ImageCopy, CopiesBetweenAndWithinPagesAsThroughABuffer) {
    struct Case {
        int from, x1, y1, x2, y2, to, dx, dy;
    };
    const Case cases[] = {
        {3, 16, 32, 31, 47, 2, 48, 0},         // a tile from the sheet to the background
        {2, 16, 0, 319, 191, 2, 0, 0},         // within a page, moving left
        {2, 0, 0, 303, 191, 2, 16, 0},         // within a page, moving right
        {2, 0, 16, 319, 191, 2, 0, 0},         // moving up
        {2, 0, 0, 319, 175, 2, 0, 16},         // moving down
        {1, 5, 5, 20, 20, 1, 8, 9},            // overlapping both ways at once
        {1, -5, -3, 10, 10, 0, 100, 100},      // source partly off the page
        {1, 300, 190, 319, 199, 0, 310, 195},  // destination partly off the page
        {1, 10, 10, 12, 12, 0, -2, -1},        // destination starting off the page
        {0, 0, 0, 0, 0, 3, 319, 199},          // a single pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ":" << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " -> "
                                        << c.to << ":" << c.dx << "," << c.dy);
        for (int p = 0; p < 4; ++p) {
            gfx::setPage(p);
            scribble();
            uint8_t* px = video().page(p);
            for (int i = 0; i < 320 * 200; ++i) px[i] = static_cast<uint8_t>(px[i] + 31 * p);
        }
        gfx::setPage(0);
        const std::vector<uint8_t> expected = reference(c.from, c.x1, c.y1, c.x2, c.y2, c.to, c.dx, c.dy);
        gfx::copyRect(c.from, c.x1, c.y1, c.x2, c.y2, c.to, c.dx, c.dy);
        EXPECT_EQ(pageCopy(c.to), expected);
        EXPECT_EQ(gfx::getPage(), 0);
    }
}

TEST_F(ImageCopy, CopyIgnoresTheClipAndBadPages) {
    gfx::setPage(1);
    gfx::setColour(7);
    gfx::fillRect(0, 0, 9, 9);
    gfx::setPage(0);
    gfx::setClip(0, 0, 1, 1);
    gfx::copyRect(1, 0, 0, 9, 9, 0, 20, 20);
    EXPECT_EQ(gfx::readPoint(29, 29), 7);
    gfx::copyRect(4, 0, 0, 9, 9, 0, 0, 0);
    gfx::copyRect(-1, 0, 0, 9, 9, 0, 0, 0);
    EXPECT_EQ(gfx::readPoint(5, 5), 0);
}

TEST_F(ImageCopy, GetAndPutImageAnchoredAtTheLowerLeft) {
    for (int i = 0; i < 4; ++i) {
        gfx::setColour(i + 1);
        gfx::point(10 + i, 20);
        gfx::setColour(0);
    }
    gfx::setColour(9);
    gfx::point(10, 21);
    // Rows 20 and 21, columns 10..13, plus one column off the page's left edge.
    gfx::Image whole = gfx::getImage(10, 20, 13, 21);
    ASSERT_EQ(whole.width, 4);
    ASSERT_EQ(whole.height, 2);
    EXPECT_EQ(whole.pixels, (std::vector<uint8_t>{1, 2, 3, 4, 9, 0, 0, 0}));
    const gfx::Image edge = gfx::getImage(-1, 20, 0, 20);
    EXPECT_EQ(edge.pixels, (std::vector<uint8_t>{0, 0}));

    gfx::setPage(1);
    scribble();
    const std::vector<uint8_t> before = pageCopy(1);
    gfx::putImage(whole, 50, 61);  // bottom row on 61, so the top row is 60
    EXPECT_EQ(gfx::readPoint(50, 60), 1);
    EXPECT_EQ(gfx::readPoint(53, 60), 4);
    EXPECT_EQ(gfx::readPoint(50, 61), 9);
    EXPECT_EQ(gfx::readPoint(51, 61), 0);

    // Transparent: colour 0 shows what was below.
    gfx::putImage(whole, 100, 101, true);
    EXPECT_EQ(gfx::readPoint(100, 101), 9);
    for (int x = 101; x <= 103; ++x) EXPECT_EQ(gfx::readPoint(x, 101), before[static_cast<size_t>(101 * 320 + x)]) << x;

    // Clipped by the clip region, and harmless past the page's edge.
    gfx::setClip(0, 0, 151, 199);
    gfx::putImage(whole, 150, 151);
    EXPECT_EQ(gfx::readPoint(151, 150), 2);
    EXPECT_EQ(gfx::readPoint(152, 150), before[static_cast<size_t>(150 * 320 + 152)]);
    gfx::resetClip();
    gfx::putImage(whole, 318, 0);
    gfx::putImage(whole, -3, 199);
    EXPECT_EQ(gfx::readPoint(318, 0), 9);
    EXPECT_EQ(gfx::readPoint(319, 0), 0);
    EXPECT_EQ(gfx::readPoint(0, 198), 4);

    // Exclusive-or puts twice cancel.
    const std::vector<uint8_t> plain = pageCopy(1);
    gfx::setDrawMode(gfx::DrawMode::exclusiveOr);
    gfx::putImage(whole, 200, 100);
    gfx::putImage(whole, 200, 100);
    EXPECT_EQ(pageCopy(1), plain);

    // A malformed image (pixels missing) draws nothing.
    gfx::Image broken;
    broken.width = 10;
    broken.height = 10;
    broken.pixels.resize(5, 1);
    gfx::setDrawMode(gfx::DrawMode::replace);
    gfx::putImage(broken, 0, 9);
    EXPECT_EQ(pageCopy(1), plain);
}

TEST_F(ImageCopy, PaletteHasSixBitComponents) {
    gfx::setRgb(5, 64 + 10, 255, 63);
    int r = 0, g = 0, b = 0;
    gfx::getRgb(5, r, g, b);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 63);
    EXPECT_EQ(b, 63);

    const uint8_t block[9] = {1, 2, 3, 70, 80, 90, 5, 5, 5};
    gfx::setPalette(254, 3, block);  // the third entry would be 256: dropped
    uint8_t back[6] = {};
    gfx::getPalette(254, 2, back);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 6), (std::vector<uint8_t>{1, 2, 3, 70 & 63, 80 & 63, 90 & 63}));
    EXPECT_EQ(video().palette()[254 * 3 + 2], 3);
}

}  // namespace videotest
