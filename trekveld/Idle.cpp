#include "trekveld/Idle.h"

#include <algorithm>

#include "platform/Session.h"
#include "trekveld/StepClock.h"

namespace trek {

namespace {

// Input, a close and a stop signal all end a wait at once; the longest one
// only bounds how late something that reads the clock unasked would be.
constexpr uint64_t longestWaitUs = 1'000'000;

void waitFor(uint64_t deadlineUs, bool wakeOnInput) {
    // A tick already due (or skipped over after a stall) waits for the next
    // timer tick rather than not at all.
    if (deadlineUs <= platform::nowUs())
        platform::idle();
    else if (wakeOnInput)
        platform::idleUntil(deadlineUs);
    else
        platform::sleepUntil(deadlineUs);
}

}  // namespace

void idleUntilStepTick(uint32_t tick) {
    const uint64_t latest = platform::nowUs() + longestWaitUs;
    if (!stepClockInstalled() || stepClockCount() >= tick)
        waitFor(latest, true);
    else
        waitFor(std::min(stepTickUs(tick), latest), false);
}

void idleForInput() { waitFor(platform::nowUs() + longestWaitUs, true); }

}  // namespace trek
