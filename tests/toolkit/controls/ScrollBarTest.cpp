/*
 * Drives a vertical scroll bar by keys and by mouse and checks its value, its thumb position and
 * the change notices it sends. Keys go straight to handleEvent, so their notices are still in the
 * event queue and are counted there. Mouse input is scheduled on the host and played by
 * deliverAll, which also delivers the notices, so those are counted by the group that owns the
 * bar. With a maximum of 20 and a height of 100 the expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Input.h"

namespace toolkit {
namespace {

constexpr ScrollBarColours barColours = {15, 8, 8, 15, 0, 7};

// Counts the change notices the bar sends it.
class Listener : public Group {
public:
    Listener() : Group(Rect(200, 50, 40, 200), 7) {}
    void handleEvent(Event& event) override {
        if (event.kind == evBroadcast && event.code == cmScrollBarChanged) ++notices;
        Group::handleEvent(event);
    }
    int notices = 0;
};

class TkScrollBar : public test::DeskFixture {
protected:
    TkScrollBar() {
        desk->insert(listener);
        listener->insert(bar);
        bar->setMax(20);
        bar->setSteps(1, 5);
        // Drops whatever the setup has queued, so that it is not counted as a notice of the test.
        eventQueue().clear();
    }
    // Screen position of a point of the bar.
    Point on(int x, int y) { return bar->makeGlobal(Point(x, y)); }
    // Presses at p, keeps the button down for the given number of clock ticks and releases at
    // releaseAt. The second move comes only 100 microseconds before the release, so the mouse
    // rests at p for the whole hold.
    void hold(Point p, int ticks, Point releaseAt) {
        const uint64_t t = host().nowUs();
        host().mouseMove(p.x, p.y, t + 100);
        host().mouseDown(0, p.x, p.y, t + 200);
        host().mouseMove(releaseAt.x, releaseAt.y, t + static_cast<uint64_t>(ticks) * test::tickUs);
        host().mouseUp(0, releaseAt.x, releaseAt.y, t + static_cast<uint64_t>(ticks) * test::tickUs + 100);
        deliverAll();
    }
    // Reads the slots by index and takes nothing out. Callers clear the queue first to count the
    // notices of one action alone.
    int queuedNotices() {
        int n = 0;
        for (int i = 0; i < EventQueue::capacity; ++i) {
            const Event& e = eventQueue().slot(i);
            n += e.kind == evBroadcast && e.code == cmScrollBarChanged && e.info == bar;
        }
        return n;
    }

    Listener* listener = new Listener;
    ScrollBar* bar = new ScrollBar(Rect(24, 0, 16, 100), 7, barColours);
};

TEST_F(TkScrollBar, Geometry) {
    EXPECT_EQ(bar->buttonSize(), 14);
    EXPECT_EQ(bar->thumbTop(), 15);
    // Written straight to the field: thumbTop works from the present value. The thumb travels 56
    // pixels, from 15 to 71, so half the maximum puts it 28 below the start.
    bar->value = 20;
    EXPECT_EQ(bar->thumbTop(), 71);
    bar->value = 10;
    EXPECT_EQ(bar->thumbTop(), 15 + 28);
}

TEST_F(TkScrollBar, KeysMoveTheValueAndAlwaysAnnounce) {
    struct Case {
        int start;
        uint16_t key;
        int result;
    };
    // Steps past an end are clipped: 18 + 5 stops at 20 and 3 - 5 at 0. A key that changes
    // nothing, such as Up at 0, still sends its one notice.
    const Case cases[] = {{0, kbDown, 1}, {0, kbUp, 0},   {20, kbDown, 20}, {3, kbPgDn, 8}, {18, kbPgDn, 20},
                          {3, kbPgUp, 0}, {9, kbHome, 0}, {9, kbEnd, 20},   {7, kbUp, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        eventQueue().clear();
        bar->value = static_cast<int16_t>(c.start);
        Event e;
        e.kind = evKeyboard;
        e.code = c.key;
        bar->handleEvent(e);
        EXPECT_EQ(e.kind, evNothing);
        EXPECT_EQ(bar->value, c.result);
        EXPECT_EQ(queuedNotices(), 1);
    }
    // A key the bar has no use for must stay in the event, so that other views can still act on
    // it.
    Event other;
    other.kind = evKeyboard;
    other.code = kbLeft;
    bar->handleEvent(other);
    EXPECT_EQ(other.kind, evKeyboard);
}

TEST_F(TkScrollBar, ArrowButtonsStepAndRepeatAfterTheDelay) {
    hold(on(7, 7), 3, on(7, 7));
    EXPECT_EQ(bar->value, 0) << "the top button at 0";
    EXPECT_GT(listener->notices, 0) << "announced all the same";

    hold(on(7, 92), 3, on(7, 92));
    EXPECT_EQ(bar->value, 1) << "one step before the repeat delay";
    // Starts from 1, so more than 5 means at least five further steps. The exact repeat rate is
    // left open.
    hold(on(7, 92), 20, on(7, 92));
    EXPECT_GT(bar->value, 5) << "held: repeats";
    EXPECT_LT(bar->value, 20);
}

TEST_F(TkScrollBar, PageAreaStepsUntilTheThumbPassesTheMouse) {
    // At value 0 the thumb covers 15..28, so y 60 lies below it and a short press moves one page
    // of 5.
    hold(on(7, 60), 3, on(7, 60));
    EXPECT_EQ(bar->value, 5);
    // Held at y 60: pages until the thumb (its top at 15 + value * 56 / 20,
    // 14 high) lies under the mouse: at 15 it covers 57..70.
    hold(on(7, 60), 30, on(7, 60));
    EXPECT_EQ(bar->value, 15);
    // At 5 the thumb still starts at 29, below the mouse, so one more page follows, down to 0.
    hold(on(7, 25), 30, on(7, 25));
    EXPECT_EQ(bar->value, 0) << "above the thumb: back until the top button";
}

TEST_F(TkScrollBar, ThumbDragSetsTheValueOnRelease) {
    // The thumb is grabbed 5 pixels below its top and pulled 78 down, more than its travel of 56,
    // so the value stops at the maximum.
    hold(on(7, 20), 4, on(7, 98));
    EXPECT_EQ(bar->value, 20) << "released at the very bottom";
    const int before = listener->notices;
    // At 20 the thumb covers 71..84, so y 75 grabs it. The drop at x 120 is far off the bar, which
    // is 16 wide.
    hold(on(7, 75), 4, on(120, 50));
    EXPECT_EQ(bar->value, 20) << "released outside: unchanged";
    EXPECT_EQ(listener->notices, before);
}

TEST_F(TkScrollBar, TheThumbLandsWhereItsOutlineWasDropped) {
    // Grabbed 5 pixels below its top and dropped where the thumb of each
    // value stands, it takes that value, the maximum included.
    for (int target : {9, 20, 0, 13, 1, 19}) {
        const int grab = bar->thumbTop() + 5;
        // The way back from pixels has to round: value 9 stands 9 * 56 / 20 = 25 pixels down, and
        // 25 * 20 / 56 is 8.9, which cut off would give 8.
        const int top = 15 + target * 56 / 20;
        hold(on(7, grab), 4, on(7, top + 5));
        EXPECT_EQ(bar->value, target);
        EXPECT_EQ(bar->thumbTop(), top);
    }
}

TEST_F(TkScrollBar, WithoutMaximumTheMouseIsIgnored) {
    bar->setMax(0);
    hold(on(7, 92), 3, on(7, 92));
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(listener->notices, 0);
    // From here on only the key's notice may count: keys announce even when the bar has no range.
    eventQueue().clear();
    Event e;
    e.kind = evKeyboard;
    e.code = kbDown;
    bar->handleEvent(e);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(queuedNotices(), 1);
}

}  // namespace
}  // namespace toolkit
