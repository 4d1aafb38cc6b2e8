/*
 * Drives keyboard and mouse input from a simulated host through the tick poll and the event queue
 * to the calls that fetch events. The clock is virtual, so a test places strokes at chosen ticks,
 * runs time forward and compares what was queued, in which order and with which stamp. The rest
 * covers how long an empty fetch sleeps, installing and removing the handlers, and the pointer's
 * show count and shape.
 */
#include "toolkit/core/Input.h"

#include <gtest/gtest.h>

#include "platform/clock/Timer.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "tests/toolkit/HeadlessScreen.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Pointer.h"

namespace toolkit {
namespace {

using test::tickUs;

class TkInput : public test::HeadlessScreen {};

constexpr uint8_t scanA = 0x1E;

TEST_F(TkInput, TakesAtMostOneKeyPerTickAndDropsThe33rd) {
    // Three keys land in the BIOS buffer at once; the poll moves them one a tick.
    for (int i = 0; i < 3; ++i) host().typeKey(scanA, 'a', 0, 1000);
    // Limited to ten ticks, so that keys which never arrive fail the count below instead of
    // hanging the test.
    while (eventQueue().count() < 3 && host().nowUs() < 10 * tickUs) {
        machine().idle();
        EXPECT_LE(eventQueue().count(), static_cast<int>(machine().timer().biosTicks()));
    }
    EXPECT_EQ(eventQueue().count(), 3);
    EXPECT_EQ(machine().timer().biosTicks(), 3u);

    Event e;
    for (int i = 0; i < 3; ++i) getEvent(e);
    ASSERT_EQ(eventQueue().count(), 0);

    // 33 keys, one a tick, before the program fetches any.
    const int start = static_cast<int>(host().nowUs() / tickUs) + 1;
    for (int i = 0; i < 33; ++i)
        typeAt(start + i, static_cast<uint8_t>(0x10 + i % 10), static_cast<uint8_t>('a' + i % 26));
    // The 33rd key is typed at tick start + 32. The extra ticks give the poll time to reach it, so
    // its absence means it was dropped and not merely late.
    runUntil(static_cast<uint64_t>(start + 36) * tickUs);
    EXPECT_EQ(eventQueue().count(), 32);
    uint32_t lastTime = 0;
    for (int i = 0; i < 32; ++i) {
        getEvent(e);
        ASSERT_EQ(e.kind, evKeyboard) << i;
        // The low byte is the character and the high byte the scan code. Their cycles of 26 and 10
        // give each of the 32 keys a different pair.
        EXPECT_EQ(e.code & 0xFF, 'a' + i % 26) << "in the order typed";
        EXPECT_EQ(e.code >> 8, 0x10 + i % 10);
        EXPECT_GE(e.time, lastTime);
        lastTime = e.time;
    }
    EXPECT_EQ(eventQueue().count(), 0);
}

TEST_F(TkInput, KeyboardEventCarriesTheShiftByteOnly) {
    host().typeKey(scanA, 'A', host::modLeftShift, 1000);
    Event e;
    // A fetch from an empty queue returns evNothing, so this repeats until a tick has moved the
    // stroke into the queue.
    do getEvent(e);
    while (e.kind == evNothing);
    EXPECT_EQ(e.kind, evKeyboard);
    EXPECT_EQ(e.code, 0x1E41);
    // For a key, info carries the shift flags as a number and must not be followed as a pointer.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(e.info), uintptr_t{kbLeftShiftFlag});
}

TEST_F(TkInput, KeyInsideTheKeyboardServiceWaitsForALaterTick) {
    {
        // Its lifetime marks the time spent inside the keyboard service. While the busy count is
        // above zero the poll leaves the key waiting, and the closing brace lets it through.
        KeyboardServiceCall call;
        EXPECT_EQ(keyboardBusyCount(), 1);
        host().typeKey(scanA, 'a', 0, 1000);
        runUntil(5 * tickUs);
        EXPECT_EQ(eventQueue().count(), 0);
    }
    EXPECT_EQ(keyboardBusyCount(), 0);
    runUntil(6 * tickUs + 1);
    EXPECT_EQ(eventQueue().count(), 1);
}

TEST_F(TkInput, MouseEventsAreTakenByKindPastQueuedKeys) {
    host().mouseDown(0, 100, 50, 1000);
    typeAt(1, scanA, 'a');
    typeAt(2, 0x30, 'b');
    host().mouseUp(0, 120, 60, 3 * tickUs + 10);
    runUntil(4 * tickUs);
    ASSERT_EQ(eventQueue().count(), 4);

    Event e;
    getEventOfKind(e, evMouse);
    EXPECT_EQ(e.kind, evMouse);
    EXPECT_EQ(e.code, msLeftPressed);
    EXPECT_EQ(e.where, Point(100, 50));
    EXPECT_EQ(e.info, nullptr);
    EXPECT_EQ(e.reserved, 0);
    // The release was queued behind both keys; they are passed over and keep their order for the
    // plain fetches below.
    getEventOfKind(e, evMouse);
    EXPECT_EQ(e.code, msLeftReleased);
    EXPECT_EQ(e.where, Point(120, 60));

    getEvent(e);
    EXPECT_EQ(e.code, 0x1E61);
    getEvent(e);
    EXPECT_EQ(e.code, 0x3062);
}

TEST_F(TkInput, EmptyQueueGivesNothingWithPointerAndButtonsAndSleeps) {
    host().mouseDown(1, 200, 300, 1000);
    Event e;
    do getEvent(e);
    while (e.kind == evNothing);
    EXPECT_EQ(e.code, msRightPressed);

    const uint64_t before = host().nowUs();
    const int waitsBefore = host().waits();
    getEvent(e);
    EXPECT_EQ(e.kind, evNothing);
    // Even an empty fetch reports where the pointer is and which buttons are held.
    EXPECT_EQ(e.where, Point(200, 300));
    EXPECT_EQ(e.infoWord(), mbRight);
    EXPECT_EQ(host().waits(), waitsBefore) << "the idle pass after an event comes at once";
    getEvent(e);
    EXPECT_EQ(e.kind, evNothing);
    EXPECT_GT(host().waits(), waitsBefore) << "the next idle fetch sleeps";
    EXPECT_GT(host().nowUs(), before);

    getEventOfKind(e, evMouse);
    EXPECT_EQ(e.kind, evNothing);
    EXPECT_EQ(e.infoWord(), mbRight);
}

TEST_F(TkInput, AnEmptyQueueSleepsUntilInputATickAskedForOrAHeldButtonsNextTick) {
    Event e;
    getEvent(e);  // the idle pass at once
    // Nothing to do for ten seconds: about one wake a second.
    int waitsBefore = host().waits();
    while (host().nowUs() < 10'000'000) getEvent(e);
    EXPECT_LE(host().waits() - waitsBefore, 11);

    // A key still comes at the tick after it was typed.
    const int keyTick = static_cast<int>(host().nowUs() / tickUs) + 3;
    typeAt(keyTick, scanA, 'a');
    do getEvent(e);
    while (e.kind == evNothing);
    EXPECT_EQ(e.kind, evKeyboard);
    // tickUs is rounded up, so the stroke falls just after the true start of its tick and is
    // picked up by the next poll.
    EXPECT_EQ(e.time, static_cast<uint32_t>(keyTick + 1));

    // A tick asked for ends the wait then, and the wish is spent by it.
    getEvent(e);
    const uint32_t wanted = machine().timer().biosTicks() + 5;
    idleByTick(wanted);
    // The idle pass that comes at once after the key was used up above, so this fetch really
    // sleeps and ends at the wanted tick.
    getEvent(e);
    EXPECT_EQ(e.kind, evNothing);
    EXPECT_EQ(machine().timer().biosTicks(), wanted);
    EXPECT_EQ(host().nowUs(), machine().timer().biosTickTimeUs(wanted));
    getEvent(e);
    EXPECT_GE(host().nowUs(), machine().timer().biosTickTimeUs(wanted) + 900'000) << "no wish left";

    // A held button paces a tick at a time.
    host().mouseDown(0, 10, 10, host().nowUs() + 1000);
    do getEvent(e);
    while (e.kind == evNothing);
    // Spends the immediate idle pass that follows the press; otherwise the first of the four
    // fetches below would not wait and the counts would be one short.
    getEvent(e);
    waitsBefore = host().waits();
    const uint32_t heldFrom = machine().timer().biosTicks();
    for (int i = 0; i < 4; ++i) {
        getEvent(e);
        EXPECT_EQ(e.kind, evNothing);
        EXPECT_EQ(e.infoWord(), mbLeft);
    }
    EXPECT_EQ(machine().timer().biosTicks(), heldFrom + 4);
    EXPECT_EQ(host().waits() - waitsBefore, 4);
}

TEST_F(TkInput, PutEventQueuesACopyStampedWithTheTime) {
    // Moves past tick 3, so that the stamp can be told from zero as well as from the stale 12345
    // set below.
    runUntil(3 * tickUs + 1);
    Event e;
    e.kind = evCommand;
    e.code = 1006;
    e.time = 12345;
    putEvent(e);
    Event out;
    getEvent(out);
    EXPECT_EQ(out.kind, evCommand);
    EXPECT_EQ(out.code, 1006);
    EXPECT_EQ(out.time, machine().timer().biosTicks());
    EXPECT_GE(out.time, 3u);
}

TEST_F(TkInput, RemovedInputQueuesNothing) {
    EXPECT_TRUE(inputInstalled());
    EXPECT_EQ(mouseButtonCount(), 3);
    removeInput();
    EXPECT_FALSE(inputInstalled());
    EXPECT_EQ(mouseButtonCount(), 0);
    host().typeKey(scanA, 'a', 0, 1000);
    host().mouseDown(0, 10, 10, 1000);
    runUntil(4 * tickUs);
    EXPECT_EQ(eventQueue().count(), 0);

    installInput();  // drains what the BIOS kept meanwhile
    EXPECT_EQ(machine().keyboard().count(), 0);
    // Two more ticks give the poll its chance, to show that the key typed while input was removed
    // does not turn up late.
    runUntil(6 * tickUs);
    EXPECT_EQ(eventQueue().count(), 0);
}

TEST_F(TkInput, NoMouseSwitchDropsTheHandlerOnModeChange) {
    setNoMouse(true);
    Screen screen;
    // The mode change installs input again under the switch: the keyboard part comes back, while
    // the mouse reports no buttons.
    screen.setMode(platform::modeVga16, 0);
    EXPECT_TRUE(inputInstalled());
    EXPECT_EQ(mouseButtonCount(), 0);
    host().mouseDown(0, 10, 10, host().nowUs() + 10);
    runUntil(host().nowUs() + 2 * tickUs);
    EXPECT_EQ(eventQueue().count(), 0);
    setNoMouse(false);
}

TEST_F(TkInput, NoMouseAtAllMeansNoHandler) {
    removeInput();
    // Changed while input is removed, because the mouse is looked for when input is installed.
    machine().mouse().setPresent(false);
    installInput();
    EXPECT_TRUE(inputInstalled());
    EXPECT_EQ(mouseButtonCount(), 0);
}

TEST_F(TkInput, PointerShowCountNests) {
    platform::Mouse& driver = machine().mouse();
    EXPECT_EQ(pointerShowCount(), 0);
    EXPECT_FALSE(driver.visible());
    showPointer();
    EXPECT_TRUE(driver.visible());
    // From 1 the count goes to 0, then -1, then back to 0. It may fall below zero, and the pointer
    // shows only above it, so each hide needs its own show.
    hidePointer();
    hidePointer();
    showPointer();
    EXPECT_EQ(pointerShowCount(), 0);
    EXPECT_FALSE(driver.visible()) << "two hides and one show leave it hidden";
    showPointer();
    EXPECT_TRUE(driver.visible());
    showPointer();
    // The count goes from 2 to 1 and is still above zero, so the pointer stays.
    hidePointer();
    EXPECT_TRUE(driver.visible());
}

TEST_F(TkInput, PointerShapeIsTheArrowAndFollowsSetPointerShape) {
    showPointer();
    runUntil(tickUs);
    const host::PointerImage& image = host().pointer();
    EXPECT_EQ(image.hotX, 2);
    EXPECT_EQ(image.hotY, 2);
    EXPECT_EQ(image.screenMask[0], 0x9FFF);
    EXPECT_EQ(image.cursorMask[8], 0x3FC0);

    PointerShape block;
    block.screenMask.fill(0);
    block.cursorMask.fill(0xFFFF);
    setPointerShape(block, Point(7, 7), false);
    // The host's image is read after the clock has run on, to give the machine time to pass the
    // new shape along.
    runUntil(2 * tickUs);
    EXPECT_EQ(host().pointer().hotX, 7);
    EXPECT_EQ(host().pointer().cursorMask[3], 0xFFFF);
}

}  // namespace
}  // namespace toolkit
