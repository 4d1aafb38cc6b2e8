#include "toolkit/core/Clock.h"

#include "platform/Machine.h"
#include "platform/clock/Timer.h"

namespace toolkit {

// The tick count as of the last pump: events are stamped from inside the
// timer routines too, where pumping again is not allowed.
uint32_t clockTicks() {
    if (!platform::Machine::exists()) return 0;
    return platform::machine().timer().biosTicks();
}

}  // namespace toolkit
