#include "trekveld/StepClock.h"

#include "platform/Machine.h"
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
    if (hookId != 0)
        platform::unhookTimer(hookId);
    hookId = 0;
}

bool stepClockInstalled() { return hookId != 0; }

uint32_t stepClockCount() { return count; }

uint64_t stepTickUs(uint32_t tick) { return platform::machine().timer().tickTimeUs(hookId, tick); }

}  // namespace trek
