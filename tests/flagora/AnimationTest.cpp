#include <gtest/gtest.h>

#include "flagora/Animation.h"
#include "platform/win/Gdi.h"

namespace flagora {
namespace {

// Picture k: its left 32 columns are flag in colour 8 + k, the right 32
// background; the mask says the same.
win::Bitmap testImage() {
    win::Bitmap b(128, 256);
    for (int k = 0; k < 4; ++k) {
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool flag = x < 32;
                b.bits[static_cast<size_t>(64 * k + y) * 128 + static_cast<size_t>(x)] =
                    static_cast<uint8_t>(flag ? 8 + k : 0);
                b.bits[static_cast<size_t>(64 * k + y) * 128 + static_cast<size_t>(64 + x)] = flag ? 0 : 15;
            }
        }
    }
    return b;
}

class DrawSprite : public ::testing::Test {
protected:
    void SetUp() override {
        image_ = testImage();
        imageDC_.selectBitmap(&image_);
        screenDC_.selectBitmap(&screen_);
        a_.step = 11;
        a_.maxX = 200 - 64;
        a_.maxY = 200 - 64;
        a_.offscreen = std::make_unique<win::Bitmap>(75, 75);
        a_.random = [] { return 0; };
        first_ = a_.flags.create(11, 100, 100, a_.random);
        second_ = a_.flags.create(11, 100, 100, a_.random);
    }
    static void place(FlagSprite* s, int px, int py, int x, int y, int frame, int pframe, int count) {
        s->px = static_cast<int16_t>(px);
        s->py = static_cast<int16_t>(py);
        s->x = static_cast<int16_t>(x);
        s->y = static_cast<int16_t>(y);
        s->frame = static_cast<int16_t>(frame);
        s->pframe = static_cast<int16_t>(pframe);
        s->count = static_cast<int16_t>(count);
    }
    int at(int x, int y) const { return screen_.at(x, y); }

    Animation a_;
    win::Bitmap image_;
    win::Bitmap screen_{200, 200, 5};
    win::DeviceContext imageDC_, screenDC_;
    FlagSprite* first_ = nullptr;
    FlagSprite* second_ = nullptr;
};

TEST_F(DrawSprite, CopiesOneSquareCoveringOldAndNewPlace) {
    place(first_, 20, 30, 14, 36, 1, 0, 2);
    place(second_, 150, 150, 150, 150, 0, 0, 2);  // far away
    drawSprite(a_, *first_, screenDC_, imageDC_);
    // R starts at (min(px, x), min(py, y)) = (14, 30), side 75.
    EXPECT_EQ(at(13, 40), 5) << "left of R untouched";
    EXPECT_EQ(at(14 + 75, 40), 5) << "right of R untouched";
    EXPECT_EQ(at(20, 29), 5) << "above R untouched";
    EXPECT_EQ(at(14, 30), 0) << "R is black where no flag lies";
    EXPECT_EQ(at(14, 36), 9) << "the flag at its new place, picture 1";
    EXPECT_EQ(at(45, 99), 9);
    EXPECT_EQ(at(46, 40), 0) << "the picture's background part stays black";
    EXPECT_EQ(at(14 + 74, 30 + 74), 0) << "R's far corner is in it";
}

TEST_F(DrawSprite, LaterSpritesStillShownAtTheirOldPlaceWithTheOldPicture) {
    place(first_, 10, 10, 13, 10, 1, 0, 1);
    // Changed picture in the last update (count 0): the screen still has pframe.
    place(second_, 40, 10, 44, 10, 2, 1, 0);
    drawSprite(a_, *first_, screenDC_, imageDC_);
    EXPECT_EQ(at(13, 20), 9) << "p itself: new place, frame";
    EXPECT_EQ(at(50, 20), 9) << "a sprite after p: old place (40..71), pframe 1";
    EXPECT_EQ(at(72, 20), 0) << "not at its new place (44..75)";
    // Once its picture has been shown a tick, the later sprite shows frame.
    second_->count = 1;
    drawSprite(a_, *first_, screenDC_, imageDC_);
    EXPECT_EQ(at(50, 20), 10);
}

TEST_F(DrawSprite, EarlierSpritesAtTheirNewPlaceAndMasksCombineInListOrder) {
    place(first_, 10, 10, 13, 10, 1, 0, 0);
    place(second_, 40, 10, 44, 10, 2, 1, 0);
    drawSprite(a_, *second_, screenDC_, imageDC_);
    // R = (40, 10) .. (115, 85). The first sprite lies at its new place 13..44.
    EXPECT_EQ(at(43, 20), 9) << "an earlier sprite at its new place with frame";
    // Column 44 holds both flags: the later one's mask clears the earlier
    // one's colour (AND) before its own is added (OR): 10, not 9 | 10.
    EXPECT_EQ(at(44, 20), 10);
    EXPECT_EQ(at(75, 20), 10);
    EXPECT_EQ(at(76, 20), 0);
    EXPECT_EQ(at(39, 20), 5) << "left of R untouched even where the first flag lies";
}

TEST_F(DrawSprite, MaskKeepsWhatLiesUnderTheBackgroundPart) {
    // The second sprite's background half covers the first one's flag: the
    // AND with white keeps it, the OR with black adds nothing.
    place(first_, 60, 10, 60, 10, 3, 3, 1);
    place(second_, 30, 10, 30, 10, 0, 0, 1);
    drawSprite(a_, *second_, screenDC_, imageDC_);
    EXPECT_EQ(at(65, 20), 11) << "first flag (picture 3) under the second's background";
    EXPECT_EQ(at(61, 20), 8) << "where both flags lie the later one wins";
    EXPECT_EQ(at(31, 20), 8) << "second flag (picture 0)";
}

TEST(Tick, DrawsEveryFlagThenMovesIt) {
    Animation a;
    a.step = 5;
    a.random = [] { return 7; };
    win::Bitmap image = testImage(), screen(300, 200, 0);
    win::DeviceContext imageDC, screenDC;
    imageDC.selectBitmap(&image);
    screenDC.selectBitmap(&screen);
    startAnimation(a, 300, 200, 3);
    ASSERT_EQ(a.flags.size(), 3);
    EXPECT_EQ(a.maxX, 236);
    EXPECT_EQ(a.maxY, 136);
    ASSERT_EQ(a.offscreen->width, 69);
    const FlagSprite* s = a.flags.head();
    const int x0 = s->x, y0 = s->y, frame = s->frame;
    tick(a, screenDC, imageDC);
    // Drawn where it was (its picture's flag half in colour 8 + frame), then moved.
    EXPECT_EQ(screen.at(x0, y0), 8 + frame);
    EXPECT_EQ(s->px, x0);
    EXPECT_EQ(s->x, x0 + s->dx);
    EXPECT_EQ(s->y, y0 + s->dy);
}

TEST(ResizedAnimation, KeepsEveryFlagsPlaceRelativeToTheArea) {
    Animation a;
    a.random = [] { return 0; };
    startAnimation(a, 640, 480, 1);
    FlagSprite& f = *a.flags.head();
    f.x = f.px = 288;  // the middle of 0..576
    f.y = f.py = 416;  // the bottom of 0..416
    resizeAnimation(a, 1064, 264);
    EXPECT_EQ(f.x, 500);
    EXPECT_EQ(f.y, 200);
    EXPECT_EQ(f.px, 500);
    resizeAnimation(a, 40, 40);  // smaller than a flag: everything at 0
    EXPECT_EQ(f.x, 0);
    EXPECT_EQ(f.y, 0);
    resizeAnimation(a, 640, 480);
    EXPECT_EQ(f.x, 0) << "from no room at all a flag starts at the corner";
}

}  // namespace
}  // namespace flagora
