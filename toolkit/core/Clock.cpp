#include "toolkit/core/Clock.h"

#include "platform/Session.h"
#include "platform/clock/Timer.h"

namespace toolkit {

// The tick count as of the last pump: events are stamped from inside the
// timer routines too, where pumping again is not allowed.
uint32_t clockTicks() {
    if (!platform::machineRunning()) return 0;
    return platform::currentTimer().biosTicks();
}

}  // namespace toolkit
