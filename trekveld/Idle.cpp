#include "trekveld/Idle.h"

#include <algorithm>

#include "platform/Machine.h"
#include "trekveld/StepClock.h"

namespace trek {

namespace {

// One tick of the PC's time-of-day clock (65,536 / 1,193,182 s).
constexpr uint64_t longestWaitUs = 54'925;

void sleepUntil(uint64_t deadlineUs) {
    platform::Machine& m = platform::machine();
    // A tick already due (or skipped over after a stall) waits for the next
    // timer tick rather than not at all.
    if (deadlineUs <= m.nowUs())
        m.idle();
    else
        m.idleUntil(deadlineUs);
}

}  // namespace

void idleUntilStepTick(uint32_t tick) {
    const uint64_t latest = platform::machine().nowUs() + longestWaitUs;
    if (!stepClockInstalled() || stepClockCount() >= tick)
        sleepUntil(latest);
    else
        sleepUntil(std::min(stepTickUs(tick), latest));
}

void idleForInput() { sleepUntil(platform::machine().nowUs() + longestWaitUs); }

}  // namespace trek
