#include <gtest/gtest.h>

#include <algorithm>

#include "platform/video/Video.h"
#include "platform/win/Gdi.h"

namespace win {
namespace {

struct RopCase {
    uint32_t rop;
    int want;  // destination 0b1100 with source 0b1010
};

class Transfer : public ::testing::TestWithParam<RopCase> {};

TEST_P(Transfer, CombinesIndices) {
    Bitmap src(4, 4, 0b1010), dst(4, 4, 0b1100);
    DeviceContext s, d;
    s.selectBitmap(&src);
    d.selectBitmap(&dst);
    ASSERT_TRUE(bitBlt(d, 1, 1, 2, 2, s, 0, 0, GetParam().rop));
    EXPECT_EQ(dst.at(1, 1), GetParam().want);
    EXPECT_EQ(dst.at(2, 2), GetParam().want);
    EXPECT_EQ(dst.at(0, 0), 0b1100) << "outside the rectangle";
    EXPECT_EQ(dst.at(3, 3), 0b1100);
}

INSTANTIATE_TEST_SUITE_P(Table, Transfer,
                         ::testing::Values(RopCase{SRCCOPY, 0b1010}, RopCase{SRCAND, 0b1000},
                                           RopCase{SRCPAINT, 0b1110}));

// Indices that differ from pixel to pixel in every bit, so that a byte
// from the wrong column or row, or a word combined at the wrong offset,
// shows.
void scatter(Bitmap& b, unsigned seed) {
    for (size_t i = 0; i < b.bits.size(); ++i) b.bits[i] = static_cast<uint8_t>((i * 37 + seed * 11 + i / 7) & 0xFF);
}

// One pixel at a time, as the operation is defined, with the clipping done
// by asking each pixel whether it lies on both surfaces.
void transferPixels(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, uint32_t rop) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int in = src.at(sx + col, sy + row);
            const int out = dst.at(x + col, y + row);
            if (in < 0 || out < 0) continue;
            const int v = rop == SRCCOPY ? in : rop == SRCAND ? (out & in) : (out | in);
            dst.bits[static_cast<size_t>((y + row) * dst.width + x + col)] = static_cast<uint8_t>(v);
        }
    }
}

struct Placement {
    int x, y, w, h, sx, sy;
};

TEST(Transfer, EveryOperationAtOddWidthsAndOffsetsGivesThePixelByPixelResult) {
    // The saver's shapes (64 and 75 wide, whole and cut by the edges),
    // widths around a machine word, and transfers hanging over either side.
    const Placement placements[] = {{0, 0, 64, 64, 64, 0},   {3, 5, 64, 64, 64, 64}, {7, 2, 75, 75, 0, 0},
                                    {1, 1, 1, 1, 0, 0},      {5, 9, 7, 3, 13, 1},    {2, 0, 15, 4, 1, 3},
                                    {11, 4, 17, 33, 31, 2},  {0, 3, 33, 8, 95, 7},   {-5, -3, 40, 20, 2, 1},
                                    {70, 60, 30, 30, 100, 240}, {9, 8, 65, 2, -7, -1}};
    for (const uint32_t rop : {SRCCOPY, SRCAND, SRCPAINT}) {
        for (const Placement& p : placements) {
            Bitmap src(128, 256), dst(83, 79), want(83, 79);
            scatter(src, 1);
            scatter(dst, 2);
            want.bits = dst.bits;
            DeviceContext s, d;
            s.selectBitmap(&src);
            d.selectBitmap(&dst);
            ASSERT_TRUE(bitBlt(d, p.x, p.y, p.w, p.h, s, p.sx, p.sy, rop));
            transferPixels(want, p.x, p.y, p.w, p.h, src, p.sx, p.sy, rop);
            EXPECT_EQ(dst.bits, want.bits) << "rop " << std::hex << rop << std::dec << " at (" << p.x << ", " << p.y
                                           << ") " << p.w << "x" << p.h << " from (" << p.sx << ", " << p.sy << ")";
        }
    }
}

TEST(Transfer, WithinOneSurfaceRowsGoTopToBottomAndEachReadsWhatIsThereThen) {
    // Down and to the side by a few rows: later rows read rows already
    // written, as one pixel at a time in that order would.
    for (const uint32_t rop : {SRCCOPY, SRCAND, SRCPAINT}) {
        Bitmap b(41, 30), want(41, 30);
        scatter(b, 3);
        want.bits = b.bits;
        DeviceContext d;
        d.selectBitmap(&b);
        ASSERT_TRUE(bitBlt(d, 5, 2, 29, 25, d, 2, 0, rop));
        const Bitmap source = want;
        for (int row = 0; row < 25; ++row) {
            // Each row reads the surface as the rows above left it.
            const Bitmap now = want;
            transferPixels(want, 5, 2 + row, 29, 1, now, 2, row, rop);
        }
        EXPECT_EQ(b.bits, want.bits) << "rop " << std::hex << rop;
        EXPECT_NE(b.bits, source.bits);
    }
}

TEST(Fill, WholeRowsAndPartsOfRowsAreFilledExactlyWithinTheClip) {
    const Rect cases[] = {{0, 0, 75, 75}, {0, 3, 75, 9}, {-10, -10, 200, 200}, {1, 1, 74, 74}, {5, 7, 6, 8}, {70, 0, 90, 75}};
    for (const Rect& r : cases) {
        Bitmap b(75, 75), want(75, 75);
        scatter(b, 4);
        want.bits = b.bits;
        DeviceContext d;
        d.selectBitmap(&b);
        d.setWindowOrg(100, 200);
        d.fill(offsetRect(r, 100, 200), 9);
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, 75); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, 75); ++x) want.bits[static_cast<size_t>(y * 75 + x)] = 9;
        EXPECT_EQ(b.bits, want.bits) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    }
}

TEST(Transfer, UnknownOperationAndNoSurfaceAreRefused) {
    Bitmap b(2, 2);
    DeviceContext d, empty;
    d.selectBitmap(&b);
    EXPECT_FALSE(bitBlt(d, 0, 0, 2, 2, d, 0, 0, 0x00550009));
    EXPECT_FALSE(bitBlt(d, 0, 0, 2, 2, empty, 0, 0, SRCCOPY));
}

TEST(Transfer, ClipsBothSidesAndHonoursTheWindowOrigin) {
    Bitmap src(8, 8), dst(6, 6, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) src.bits[static_cast<size_t>(y * 8 + x)] = static_cast<uint8_t>(x + 2);
    DeviceContext s, d;
    s.selectBitmap(&src);
    d.selectBitmap(&dst);
    // The destination addressed in screen coordinates from (100, 100).
    d.setWindowOrg(100, 100);
    ASSERT_TRUE(bitBlt(d, 97, 98, 20, 20, s, 0, 0, SRCCOPY));
    // Source column 3 lands on destination column 0; rows likewise.
    EXPECT_EQ(dst.at(0, 0), 3 + 2);
    EXPECT_EQ(dst.at(4, 5), 7 + 2);
    EXPECT_EQ(dst.at(5, 5), 1) << "beyond the source's right edge nothing is copied";
    // Entirely off both: nothing happens, nothing breaks.
    EXPECT_TRUE(bitBlt(d, -500, -500, 10, 10, s, 0, 0, SRCCOPY));
    EXPECT_TRUE(bitBlt(d, 100, 100, 4, 4, s, -50, 3000, SRCCOPY));
}

TEST(ScreenContext, DrawsIntoPageZeroWithinTheClientAndReportsIt) {
    platform::Video v;
    v.setSurfaceMode(320, 200);
    (void)v.takeFrame();
    DeviceContext screen = DeviceContext::forScreen(v, {10, 20, 60, 70});
    fillRect(screen, {-5, -5, 100, 100}, getStockObject(WHITE_BRUSH));
    const uint8_t* page = v.page(0);
    EXPECT_EQ(page[20 * 320 + 10], 15) << "the client's origin is its (0, 0)";
    EXPECT_EQ(page[69 * 320 + 59], 15);
    EXPECT_EQ(page[70 * 320 + 59], 0) << "clipped to the client";
    EXPECT_EQ(page[20 * 320 + 9], 0);
    const host::Frame f = v.takeFrame();
    EXPECT_EQ(f.dirty.x1, 10);
    EXPECT_EQ(f.dirty.y2, 69);
    EXPECT_EQ(getStockObject(BLACK_BRUSH).colour, 0);
}

// The windows in front of the one drawing: fills and transfers go around
// them, also where two of them overlap.
TEST(ScreenContext, LeavesTheExcludedPartsAlone) {
    platform::Video v;
    v.setSurfaceMode(100, 100);
    DeviceContext screen = DeviceContext::forScreen(v, {0, 0, 100, 100});
    screen.exclude({20, 20, 50, 50});
    screen.exclude({40, 40, 60, 70});
    Bitmap red(100, 100, 12);
    DeviceContext memory;
    memory.selectBitmap(&red);
    const uint8_t* page = v.page(0);
    const auto covered = [](int x, int y) {
        return (x >= 20 && x < 50 && y >= 20 && y < 50) || (x >= 40 && x < 60 && y >= 40 && y < 70);
    };
    for (const bool transfer : {false, true}) {
        std::fill(v.page(0), v.page(0) + 100 * 100, 0);
        if (transfer) {
            ASSERT_TRUE(bitBlt(screen, 10, 10, 80, 80, memory, 0, 0, SRCCOPY));
        } else {
            fillRect(screen, {10, 10, 90, 90}, Brush{12});
        }
        int wrong = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const bool inside = x >= 10 && x < 90 && y >= 10 && y < 90;
                if (page[y * 100 + x] != (inside && !covered(x, y) ? 12 : 0)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << (transfer ? "bitBlt" : "fill");
    }
    EXPECT_EQ(screen.getPixel(45, 60), -1) << "covered";
    EXPECT_EQ(screen.getPixel(65, 60), 12);
}

TEST(SurfaceMode, OnePageOfAnySizeWithTheSixteenColours) {
    platform::Video v;
    v.setSurfaceMode(1920, 1080);
    EXPECT_EQ(v.mode(), platform::modeSurface);
    EXPECT_TRUE(v.graphics());
    EXPECT_EQ(v.width(), 1920);
    EXPECT_EQ(v.pageCount(), 1);
    uint8_t r = 0, g = 0, b = 0;
    v.paletteEntry(7, r, g, b);
    EXPECT_EQ(r, 48) << "light grey at three quarters";
    v.paletteEntry(8, r, g, b);
    EXPECT_EQ(r, 32);
    const host::Frame f = v.takeFrame();
    EXPECT_EQ(f.aspectW * 1080, f.aspectH * 1920) << "square pixels";
    v.setSurfaceMode(0, 100000);
    EXPECT_EQ(v.width(), 1);
    EXPECT_EQ(v.height(), 8192);
}

}  // namespace
}  // namespace win
