/*
 * Exercises a desktop as the owner of windows: its options, the walk between windows on command,
 * the repaint after a modal run, and the pixels it covers. Commands go straight to the desktop's
 * handleEvent, and a handled one is recognised by its kind turning to evNothing. Inserting a
 * window can change the current one, so the order of insertion fixes where a walk starts.
 */
#include "toolkit/core/Desktop.h"

#include <gtest/gtest.h>

#include "tests/toolkit/TestViews.h"
#include "tests/toolkit/app/AppFixture.h"

namespace toolkit {
namespace {

using test::Log;
using test::RecordingView;

class CountingDesktop : public Desktop {
public:
    // The state bits are set by hand because the fixture does not insert this desktop into an
    // owner that could set them.
    CountingDesktop() : Desktop(Rect(0, 30, 640, 420), 10) { state |= stVisible | stSelected | stFocused; }
    void draw() override {
        ++draws;
        Desktop::draw();
    }
    int draws = 0;
};

class Modal : public View {
public:
    Modal() : View(Rect(0, 0, 100, 60), 3) {}
    uint16_t execute() override {
        // Read during the run, since the flag need not outlast it.
        ranModal = (state & stModal) != 0;
        return cmOk;
    }
    bool ranModal = false;
};

Event command(uint16_t code) {
    Event e;
    e.kind = evCommand;
    e.code = code;
    return e;
}

class TkDesktop : public test::HeadlessScreen {
protected:
    RecordingView* window(const char* label, uint16_t opts = opSelectable) {
        auto* v = new RecordingView(log, label, Rect(0, 0, 50, 50), opts);
        v->setName(label);
        desktop.insert(v);
        return v;
    }
    // Declared before the desktop, so it is destroyed after it and is still there while the
    // desktop goes.
    Log log;
    CountingDesktop desktop;
};

TEST_F(TkDesktop, IsASelectableCentredGroup) {
    EXPECT_EQ(desktop.name, "Desktop");
    EXPECT_EQ(desktop.options, 0x0305);
}

TEST_F(TkDesktop, NextAndPreviousWindowWalkTheSelectableWindows) {
    RecordingView* a = window("a");
    RecordingView* b = window("b");
    RecordingView* c = window("c");
    ASSERT_EQ(desktop.current, c);

    // From c the walk wraps to a, goes back to c, then on to b.
    Event e = command(cmNextWindow);
    desktop.handleEvent(e);
    EXPECT_EQ(e.kind, evNothing);
    EXPECT_EQ(desktop.current, a) << "forwards from the front-most wraps to the back-most";

    e = command(cmPrevWindow);
    desktop.handleEvent(e);
    EXPECT_EQ(e.kind, evNothing);
    EXPECT_EQ(desktop.current, c);
    e = command(cmPrevWindow);
    desktop.handleEvent(e);
    EXPECT_EQ(desktop.current, b);
}

TEST_F(TkDesktop, NextWindowWithOneSelectableWindowChangesNothing) {
    RecordingView* only = window("only");
    window("label", 0);
    Event e = command(cmNextWindow);
    desktop.handleEvent(e);
    EXPECT_EQ(e.kind, evNothing);
    EXPECT_EQ(desktop.current, only);
}

TEST_F(TkDesktop, OtherCommandsPassThrough) {
    window("a");
    Event e = command(cmClose);
    desktop.handleEvent(e);
    EXPECT_EQ(e.kind, evCommand);
    EXPECT_EQ(e.code, cmClose);
}

TEST_F(TkDesktop, RepaintsAfterRunningAViewInsertedOnlyForTheRun) {
    Modal* loose = new Modal;
    const int before = desktop.draws;
    EXPECT_EQ(desktop.execView(loose), cmOk);
    EXPECT_TRUE(loose->ranModal);
    EXPECT_EQ(loose->owner, nullptr);
    EXPECT_EQ(desktop.draws, before + 1);
    // execView handed the view back without an owner, so the test must delete it.
    delete loose;

    Modal* child = new Modal;
    desktop.insert(child);
    // Counted again after the insertion, which may itself draw.
    const int withChild = desktop.draws;
    EXPECT_EQ(desktop.execView(child), cmOk);
    EXPECT_EQ(child->owner, &desktop);
    EXPECT_EQ(desktop.draws, withChild) << "a child of the desktop stays on it";
}

TEST_F(TkDesktop, DrawsItsColourThenItsWindows) {
    // The origin is relative to the desktop: y 100 lands on screen row 130, so (110, 135) is
    // inside the view.
    desktop.insert(new View(Rect(100, 100, 40, 20), 1));
    desktop.drawView();
    EXPECT_EQ(pixel(5, 35), 10);
    EXPECT_EQ(pixel(639, 449), 10);
    EXPECT_EQ(pixel(110, 135), 1);
    EXPECT_EQ(pixel(5, 29), 0) << "nothing above the desktop";
    EXPECT_EQ(pixel(5, 450), 0) << "nothing below it";
}

}  // namespace
}  // namespace toolkit
