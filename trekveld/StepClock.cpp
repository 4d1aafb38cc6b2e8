#include "trekveld/StepClock.h"

#include "platform/Machine.h"
#include "platform/clock/Timer.h"

namespace trek {

namespace {
uint32_t count = 0;
int hookId = 0;
uint64_t originUs = 0;   // host time of the installation: tick 0
}  // namespace

void installStepClock() {
    removeStepClock();
    count = 0;
    originUs = platform::machine().host().nowUs();
    hookId = platform::hookTimer(platform::pitDivisorFast, [] { ++count; });
}

void removeStepClock() {
    if (hookId != 0)
        platform::unhookTimer(hookId);
    hookId = 0;
}

bool stepClockInstalled() { return hookId != 0; }

uint32_t stepClockCount() { return count; }

uint64_t stepTickUs(uint32_t tick) {
    // Rounded up, as the timer runs a tick no earlier than its time. The
    // product outgrows 64 bits after some months of ticks.
    __extension__ using Wide = unsigned __int128;
    const Wide us = Wide(tick) * platform::pitDivisorFast * 1'000'000;
    return originUs + static_cast<uint64_t>((us + platform::pitInputHz - 1) / platform::pitInputHz);
}

}  // namespace trek
