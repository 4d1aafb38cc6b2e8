/*
 * Checks moving and sizing a view by mouse and by keyboard. Each test injects its input into the
 * headless host ahead of time, because dragView() fetches events itself and returns only when the
 * drag is over. The mouse tests first fetch the press and hand it to dragView(); the keyboard
 * tests pass a command event instead. Afterwards they compare the view's bounds, its state flags,
 * the owner's repaint count and the screen with what they were before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Mouse.h"
#include "tests/toolkit/HeadlessScreen.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/Pointer.h"

namespace toolkit {
namespace {

using test::tickUs;

// A window in a desk in a root. Positions are relative to the owner: the desk starts at row 30 and
// the window at (100, 50) in it, so the window's top left is (100, 80) on the screen. Its size of
// 200 by 150 is kept as an extent of (199, 149), one less each way.
class TkDrag : public test::HeadlessScreen {
protected:
    TkDrag() {
        root.insert(desk);
        win->options = opSelectable;
        desk->insert(win);
        // Zeroed after the inserts, so that the tests count only the repaints a drag causes.
        desk->draws = 0;
    }

    // Fetches until a real event arrives.
    Event nextEvent() {
        // Empty events are skipped. The caller must have injected something, or this never
        // returns.
        Event e;
        do root.getEvent(e);
        while (e.kind == evNothing);
        return e;
    }
    // Any event but a mouse one starts the keyboard move.
    static Event moveCommand() {
        Event e;
        e.kind = evCommand;
        e.code = cmMove;
        return e;
    }
    std::vector<uint8_t> screenCopy() {
        // A copy is needed because the page itself changes during the drag.
        const uint8_t* p = machine().video().page(0);
        return std::vector<uint8_t>(p, p + 640 * 480);
    }

    test::QueueRoot root;
    test::CountingGroup* desk = new test::CountingGroup(Rect(0, 30, 640, 420));
    Group* win = new Group(Rect(100, 50, 200, 150), 0);
};

// The injected moves add up to 80 across and 60 down, but the pointer is slowed during a drag. The
// test therefore measures how far the pointer really went and expects the window to have gone
// exactly as far.
TEST_F(TkDrag, MouseMoveFollowsThePointerUntilRelease) {
    host().mouseDown(0, 150, 90, 1000);
    host().mouseMove(190, 120, 2 * tickUs);
    host().mouseMove(230, 150, 3 * tickUs);
    host().mouseUp(0, 230, 150, 4 * tickUs);
    const Event press = nextEvent();
    ASSERT_EQ(press.code, msLeftPressed);
    const Point start = win->origin;
    // Taken after the press is fetched and before the drag, so the difference is the drag's travel
    // alone.
    const Point downAt = mousePosition();
    const auto before = screenCopy();

    win->dragView(press, dmMove);

    const Point moved = mousePosition() - downAt;
    EXPECT_NE(moved, Point(0, 0)) << "the slowed pointer still moved";
    EXPECT_LT(moved.x, 80) << "slowed down while dragging";
    EXPECT_EQ(win->origin, start + moved);
    EXPECT_EQ(win->extent, Point(199, 149));
    EXPECT_FALSE(win->state & (stDragging | stKeyMoving));
    EXPECT_EQ(machine().mouse().speedX(), 8);
    EXPECT_EQ(machine().mouse().speedY(), 16);
    EXPECT_EQ(desk->draws, 1) << "the owner repaints";
    EXPECT_EQ(screenCopy(), before) << "every outline erased";
    // The limits are the whole screen again.
    machine().mouse().setPosition(639, 479);
    EXPECT_EQ(mousePosition(), Point(639, 479));
}

// Only the extent may change here: it grows by the pointer's travel while the origin stays.
TEST_F(TkDrag, MouseSizeGrowsTheView) {
    host().mouseDown(0, 290, 190, 1000);
    host().mouseMove(330, 230, 2 * tickUs);
    host().mouseUp(0, 330, 230, 3 * tickUs);
    const Event press = nextEvent();
    const Point downAt = mousePosition();
    win->dragView(press, dmSize);
    const Point grown = mousePosition() - downAt;
    EXPECT_GT(grown.x, 0);
    EXPECT_EQ(win->origin, Point(100, 50));
    EXPECT_EQ(win->extent, Point(199, 149) + grown);
}

// Press and release fall at the same moment, so the button is up before dragView() gets the press.
// The later move would shift the window if a drag started all the same.
TEST_F(TkDrag, MouseDragWithTheButtonAlreadyUpDoesNothing) {
    host().mouseDown(0, 150, 90, 1000);
    host().mouseUp(0, 150, 90, 1000);
    host().mouseMove(250, 190, 2 * tickUs);
    const Event press = nextEvent();
    ASSERT_EQ(press.code, msLeftPressed);
    const auto before = screenCopy();
    win->dragView(press, dmMove);
    EXPECT_EQ(win->origin, Point(100, 50));
    EXPECT_FALSE(win->state & stDragging);
    EXPECT_EQ(screenCopy(), before);
    EXPECT_EQ(eventQueue().count(), 1) << "the release is still queued";
}

TEST_F(TkDrag, KeyboardMoveAndSizeKeptWithEnter) {
    constexpr uint8_t scanRight = 0x4D, scanDown = 0x50, scanEnter = 0x1C, scanPgDn = 0x51;
    typeAt(1, scanRight, 0, host::modLeftCtrl, true);   // 5 right
    typeAt(2, scanRight, 0, host::modLeftShift, true);  // 1 wider
    typeAt(3, scanDown, 0, 0, true);                    // 1 down
    typeAt(4, scanPgDn, 0, 0, true);                    // 5 down
    typeAt(5, 0x1E, 'a');                               // ignored
    typeAt(6, scanEnter, '\r');
    win->dragView(moveCommand(), 0);
    // Right and down add up from (100, 50): 100 + 5 is 105, and 50 + 1 + 5 is 56. Shift widens the
    // extent from 199 to 200, and the letter adds nothing.
    EXPECT_EQ(win->origin, Point(105, 56));
    EXPECT_EQ(win->extent, Point(200, 149));
    EXPECT_FALSE(win->state & (stDragging | stKeyMoving));
    EXPECT_EQ(desk->draws, 1) << "the owner repaints once, with the view at its new place";
}

// One key changes the origin and the other the extent, so Esc has to bring back both.
TEST_F(TkDrag, KeyboardMoveCancelledWithEscRestoresBoundsAndScreen) {
    constexpr uint8_t scanLeft = 0x4B, scanUp = 0x48, scanEsc = 0x01;
    const auto before = screenCopy();
    typeAt(1, scanLeft, 0, 0, true);
    typeAt(2, scanUp, 0, host::modRightShift, true);  // 1 lower
    typeAt(3, scanEsc, 0x1B);
    win->dragView(moveCommand(), 0);
    EXPECT_EQ(win->origin, Point(100, 50));
    EXPECT_EQ(win->extent, Point(199, 149));
    EXPECT_EQ(screenCopy(), before) << "every outline erased";
    EXPECT_EQ(desk->draws, 0) << "unchanged bounds: no repaint";
}

// The group sits in a root of its own that notes the group's help context at every fetch. This
// catches the value while dragView() is still running, which a check after the call could not.
TEST_F(TkDrag, HelpContextDuringKeyboardMove) {
    // A view that looks at its own help context when the root hands it events.
    class Watcher : public test::QueueRoot {
    public:
        explicit Watcher(View*& watched) : watched_(watched) {}
        void getEvent(Event& event) override {
            if (watched_ != nullptr) seen.push_back(watched_->helpContext());
            test::QueueRoot::getEvent(event);
        }
        std::vector<uint16_t> seen;

    private:
        // A reference to the test's pointer, since the watcher is made before the group it
        // watches. It stays null until the group is inserted.
        View*& watched_;
    };
    View* watched = nullptr;
    Watcher watcher(watched);
    auto* g = new Group(Rect(10, 10, 100, 100), 0);
    watcher.insert(g);
    watched = g;
    typeAt(1, 0x1C, '\r');
    g->dragView(moveCommand(), 0);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(watcher.seen.empty());
    for (uint16_t ctx : watcher.seen) EXPECT_EQ(ctx, 4);
    EXPECT_EQ(g->helpContext(), 0);
}

// The group is never inserted anywhere, so it has no owner to move in.
TEST_F(TkDrag, WithoutOwnerNothingHappens) {
    Group loose(Rect(0, 0, 100, 100), 0);
    loose.dragView(moveCommand(), 0);  // would wait for Enter forever if it ran
    EXPECT_FALSE(loose.state & stDragging);
}

}  // namespace
}  // namespace toolkit
