#include <gtest/gtest.h>

#include "platform/host/headless/HeadlessMachine.h"
#include "platform/win/Window.h"

namespace win {
namespace {

// A window timer of 100 ms is all that is due: waiting for messages sleeps
// from one timer tick to the next, not also at every tick of the 18.2 Hz
// BIOS count in between.
TEST(MessageWait, AnEmptyQueueSleepsUntilTheNextTimerTick) {
    platform::testing::HeadlessMachine hm;
    Window* w = createWindow(WindowKind::plain, nullptr, "timer", 0, {0, 0, 10, 10}, nullptr, nullptr, 0);
    ASSERT_NE(w, nullptr);
    showWindow(w, true);
    ASSERT_TRUE(setTimer(w, 1, 100));
    const int waitsBefore = hm.host().waits();
    const uint64_t start = hm.host().nowUs();
    int timers = 0;
    Msg msg;
    while (timers < 20 && hm.host().nowUs() - start < 5'000'000 && getMessage(msg))
        if (msg.message == WM_TIMER) ++timers;
    EXPECT_EQ(timers, 20);
    EXPECT_GE(hm.host().nowUs() - start, 1'900'000u);
    EXPECT_LE(hm.host().waits() - waitsBefore, 22) << "woken between the timer's ticks";
    destroyWindow(w);
    resetWindows();
}

}  // namespace
}  // namespace win
