/*
 * Checks how a dialog ends a modal run and how it treats events outside one. The fixture makes the
 * dialog without an owner; a test either lets the desktop run it modally or inserts it and hands
 * events straight to its handler. Results are read from the returned code, the event left behind
 * and the queue.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Input.h"

namespace toolkit {
namespace {

constexpr FrameColours frameColours = {15, 11, 15, 10, 11};

class TkDialog : public test::DeskFixture {
protected:
    Dialog* dialog = new Dialog(Rect(100, 100, 320, 150), 10, "Question", frameColours);

    ~TkDialog() override {
        // A finished modal run leaves the dialog without an owner, so it is freed here; one still
        // inserted is left to the desktop.
        if (dialog->owner == nullptr) destroy(dialog);
    }
};

TEST_F(TkDialog, IsMovableOnlyAndStaysPut) {
    EXPECT_EQ(dialog->name, "Dialog");
    EXPECT_EQ(dialog->winFlags, wfMove);
    EXPECT_EQ(dialog->growMode.growX | dialog->growMode.growY | dialog->growMode.moveX | dialog->growMode.moveY, 0);
}

TEST_F(TkDialog, EndCodesOfAModalRun) {
    struct Case {
        const char* what;
        uint16_t kind;
        uint16_t code;
        uint16_t result;
    };
    const Case cases[] = {
        {"Esc without a Cancel button", evKeyboard, kbEsc, cmCancel},
        {"ok", evCommand, cmOk, cmOk},
        {"yes", evCommand, cmYes, cmYes},
        {"no", evCommand, cmNo, cmNo},
        {"cancel", evCommand, cmCancel, cmCancel},
        // Closed while modal, it ends its run instead of going under it.
        {"close", evCommand, cmClose, cmCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Event e;
        e.kind = c.kind;
        e.code = c.code;
        // Queued before the run because execView returns only once the dialog has ended. One
        // dialog serves all the cases, so each run must leave it unowned and not modal for the
        // next.
        putEvent(e);
        EXPECT_EQ(desk->execView(dialog), c.result);
        EXPECT_EQ(dialog->owner, nullptr) << "taken out again after the run";
        EXPECT_FALSE(dialog->state & stModal);
    }
}

TEST_F(TkDialog, EnterWithoutDefaultButtonQueuesTheDefaultBroadcast) {
    desk->insert(dialog);
    // Drops whatever the insertion may have queued, so the count of 1 below comes from Enter
    // alone.
    eventQueue().clear();
    Event e;
    e.kind = evKeyboard;
    e.code = kbEnter;
    dialog->handleEvent(e);
    EXPECT_EQ(e.kind, evNothing);
    ASSERT_EQ(eventQueue().count(), 1);
    Event queued;
    ASSERT_TRUE(eventQueue().take(queued));
    EXPECT_EQ(queued.kind, evBroadcast);
    EXPECT_EQ(queued.code, cmDefault);
    EXPECT_EQ(queued.info, nullptr);
}

TEST_F(TkDialog, EndCommandsAreLeftAloneWhenNotModal) {
    desk->insert(dialog);
    Event e;
    e.kind = evCommand;
    e.code = cmOk;
    dialog->handleEvent(e);
    EXPECT_EQ(e.kind, evCommand);
    EXPECT_EQ(dialog->endState, 0);
}

}  // namespace
}  // namespace toolkit
