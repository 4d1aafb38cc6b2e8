#include "trekveld/StepClock.h"

#include "platform/Session.h"
#include "platform/clock/Timer.h"

namespace trek {

namespace {
uint32_t count = 0;
int hookId = 0;
}  // namespace

void installStepClock() {
    removeStepClock();
    count = 0;
    hookId = platform::hookTimer(platform::pitDivisorFast, [] { ++count; });
}

void removeStepClock() {
    if (hookId != 0) platform::unhookTimer(hookId);
    hookId = 0;
}

bool stepClockInstalled() { return hookId != 0; }

uint32_t stepClockCount() { return count; }

uint64_t stepTickUs(uint32_t tick) {
    // Counted from the routine's own ticks: the count leaves out ticks the
    // clock dropped after a stall, so tick number `tick` of the routine can
    // come before the count reaches `tick`.
    const platform::Timer& timer = platform::currentTimer();
    const uint64_t ahead = tick > count ? tick - count : 0;
    return timer.tickTimeUs(hookId, timer.ticksRun(hookId) + ahead);
}

}  // namespace trek
