/*
 * Checks by pixels where text views and bevels draw, and then how a text scroller and its scroll
 * bar work together. The scroller sets the bar's range and page step from its line count, and the
 * bar's change notices tell the scroller to take over the new value. The tests follow that
 * exchange in both directions, including the number of redraws it costs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Input.h"

namespace toolkit {
namespace {

// None of the backgrounds and bevels given to the text views here has this colour, so a pixel in
// it is text.
constexpr uint16_t ink = 14;

class CountingScroller : public TextScroller {
public:
    using TextScroller::TextScroller;
    void draw() override {
        ++draws;
        TextScroller::draw();
    }
    int draws = 0;
};

class TkTextView : public test::DeskFixture {
protected:
    // The leftmost column with text in it, or -1.
    int leftmostInk(const View& v) {
        // The origin is relative to the owner, so the view must have been inserted before. The
        // result counts from the view's own left edge.
        const Point p = v.owner->makeGlobal(v.origin);
        for (int x = p.x; x <= p.x + v.extent.x; ++x)
            for (int y = p.y; y <= p.y + v.extent.y; ++y)
                if (pixel(x, y) == ink) return x - p.x;
        return -1;
    }
    std::vector<std::string> numbered(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back("line " + std::to_string(i));
        return out;
    }
};

TEST_F(TkTextView, CentringMarkCentresTheText) {
    auto* plain = new TextView(Rect(10, 10, 200, 30), ink, 1, "OK", 0);
    auto* centred = new TextView(Rect(10, 50, 200, 30), ink, 1, "\x03OK", 0);
    desk->insert(plain);
    desk->insert(centred);
    EXPECT_EQ(leftmostInk(*plain), 1) << "one pixel in";
    // Two characters of 8 pixels each: half of 16 is taken from the middle at 100, which gives 92.
    // The mark itself takes no room.
    EXPECT_EQ(leftmostInk(*centred), 100 - 8) << "16 pixels of text about the middle";
    plain->setText("longer text than before");
    EXPECT_EQ(plain->text, "longer text than before");
}

TEST_F(TkTextView, BevelledFormsDrawTheirBevel) {
    auto* bordered = new BevelTextView(Rect(10, 10, 100, 30), ink, 1, 15, 8, "Hi", bevelSunken, 2, 0);
    auto* frame = new BevelFrame(Rect(10, 60, 100, 30), 15, 8, 2, bevelRaised);
    desk->insert(bordered);
    desk->insert(frame);
    const Point b = desk->makeGlobal(bordered->origin);
    EXPECT_EQ(pixel(b.x + 1, b.y + 10), 8) << "sunken: dark on the left";
    EXPECT_EQ(pixel(b.x + 2, b.y + 10), 1) << "the text view inside";
    // The bevel is 2 pixels wide, and the text starts one pixel inside it.
    EXPECT_EQ(leftmostInk(*bordered), 2 + 1);
    const Point f = desk->makeGlobal(frame->origin);
    EXPECT_EQ(pixel(f.x, f.y + 10), 15);
    EXPECT_EQ(pixel(f.x + 99, f.y + 10), 8);
    EXPECT_EQ(pixel(f.x + 50, f.y + 15), desk->colour) << "inside left alone";
}

TEST_F(TkTextView, ScrollerLimitsFollowTheLines) {
    // 10 rows of 16 pixels inside a margin of 2.
    auto* bar = new ScrollBar(Rect(300, 0, 16, 164), 7, {15, 8, 8, 15, 0, 7});
    desk->insert(bar);
    // The scroller refers to the caller's lines and does not copy them, so the vector has to
    // outlive it.
    const auto twenty = numbered(20);
    auto* s = new TextScroller(Rect(0, 0, 300, 165), 1, {8, 15, ink, 0, 0}, twenty, nullptr, bar, 2, 0);
    EXPECT_EQ(bar->max, 10);
    EXPECT_EQ(bar->pageStep, 10);
    const auto five = numbered(5);
    // New lines alone leave the bar as it was, and setLimits works out the range again. Five lines
    // fit into ten rows, so the maximum is 0 and not -5.
    s->lines = five;
    s->setLimits();
    EXPECT_EQ(bar->max, 0);
    // This scroller was never inserted anywhere, so the test has to destroy it.
    destroy(s);
}

TEST_F(TkTextView, ArrowStepRedrawsAtOnceAndAHiddenScrollerRemembers) {
    auto* bar = new ScrollBar(Rect(300, 0, 16, 164), 7, {15, 8, 8, 15, 0, 7});
    const auto lines = numbered(30);
    auto* s = new CountingScroller(Rect(0, 0, 300, 165), 1, {8, 15, ink, 0, 0}, lines, nullptr, bar, 2, 0);
    desk->insert(s);
    desk->insert(bar);
    // Forgets the draws caused by inserting, so that only those of the press count.
    s->draws = 0;
    // 158 is near the lower end of the bar, which is 164 high, so the press hits the bottom arrow.
    const Point down = desk->makeGlobal(bar->origin) + Point(7, 158);
    const uint64_t t = host().nowUs();
    host().mouseMove(down.x, down.y, t + 100);
    host().mouseDown(0, down.x, down.y, t + 200);
    host().mouseUp(0, down.x, down.y, t + 300);
    deliverAll();
    EXPECT_EQ(bar->value, 1);
    EXPECT_EQ(s->delta, Point(0, 1));
    EXPECT_EQ(s->draws, 1) << "redrawn during the press, not again for the queued notice";
    saveShot("tkwin_textscroller");

    s->setState(stVisible, false, false);
    // Setting the field sends no notice, so the next line sends it by hand with the bar as its
    // source. The hidden scroller takes the new position and notes in drawNeeded that a redraw is
    // owed, but draws nothing.
    bar->value = 5;
    message(desk, evBroadcast, cmScrollBarChanged, bar);
    EXPECT_EQ(s->delta, Point(0, 5));
    EXPECT_TRUE(s->drawNeeded);
    EXPECT_EQ(s->draws, 1);
}

}  // namespace
}  // namespace toolkit
