/*
 * Checks that exitProgram ends a run from any depth, hands its code to the innermost runProgram,
 * and leaves the machine usable. With no run around it, it ends the process itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Process.h"
#include "platform/clock/Timer.h"
#include "platform/host/headless/HeadlessMachine.h"

namespace {

// Ends the program from `depth` calls down.
void deepExit(int depth, int code) {
    if (depth < 0) return;
    if (depth == 0) platform::exitProgram(code);
    deepExit(depth - 1, code);
}

TEST(Process, RunProgramReturnsTheBodyResultOrTheExitCode) {
    EXPECT_EQ(platform::runProgram([] { return 4; }), 4);
    std::string trail;
    // The trail shows that the exit does not come back: nothing after the nested call is added,
    // and the body's own 0 is not returned.
    const int code = platform::runProgram([&] {
        trail += "start ";
        deepExit(10, 3);
        trail += "never";
        return 0;
    });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(trail, "start ");
}

TEST(Process, ExitEndsTheInnermostRun) {
    const int outer = platform::runProgram([] {
        // The return type has to be written out, since the body has no return statement to deduce
        // it from.
        const int inner = platform::runProgram([]() -> int { platform::exitProgram(7); });
        return inner + 1;
    });
    EXPECT_EQ(outer, 8);
}

// The third fast tick falls near 16.5 ms, long before five BIOS ticks are over, so the exit leaves
// from inside a timer routine inside the pump. The pump must not stay marked as running, or later
// waits would get no ticks.
TEST(Process, ExitFromATimerRoutineLeavesTheMachineWorking) {
    platform::testing::HeadlessMachine m;
    int ticks = 0;
    const int id = platform::hookTimer(platform::pitDivisorFast, [&] {
        if (++ticks == 3) platform::exitProgram(1);
    });
    const int code = platform::runProgram([] {
        platform::waitTicks(5);
        return 0;
    });
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(m.machine().insidePump());
    platform::unhookTimer(id);
    const uint32_t before = platform::biosTicks();
    platform::waitTicks(2);
    EXPECT_EQ(platform::biosTicks(), before + 2);
}

TEST(ProcessDeathTest, ExitOutsideARunEndsTheProcess) {
    EXPECT_EXIT(platform::exitProgram(5), ::testing::ExitedWithCode(5), "");
}

}  // namespace
