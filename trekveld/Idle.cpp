#include "trekveld/Idle.h"

#include <algorithm>

#include "platform/Machine.h"
#include "platform/input/Mouse.h"
#include "platform/video/Video.h"
#include "trekveld/StepClock.h"

namespace trek {

namespace {

// One tick of the PC's time-of-day clock (65,536 / 1,193,182 s).
constexpr uint64_t longestWaitUs = 54'925;

void sleepUntil(uint64_t deadlineUs) {
    platform::Machine& m = platform::machine();
    if (m.insidePump())
        return;
    // Whatever just arrived is the caller's to look at first.
    if (m.pump())
        return;
    const uint64_t now = m.host().nowUs();
    if (m.video().changed() || m.mouse().pointerChanged())
        deadlineUs = std::min(deadlineUs, now + m.host().refreshIntervalUs());
    if (deadlineUs <= now) {
        m.idle();
        return;
    }
    m.host().waitUntil(deadlineUs);
    m.pump();
}

}  // namespace

void idleUntilStepTick(uint32_t tick) {
    const uint64_t latest = platform::machine().host().nowUs() + longestWaitUs;
    if (!stepClockInstalled() || stepClockCount() >= tick)
        sleepUntil(latest);
    else
        sleepUntil(std::min(stepTickUs(tick), latest));
}

void idleForInput() { sleepUntil(platform::machine().host().nowUs() + longestWaitUs); }

}  // namespace trek
