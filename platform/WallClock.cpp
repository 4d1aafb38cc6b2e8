/*
 * Asks the host for the time while a machine exists, otherwise the C library.
 */
#include "platform/WallClock.h"

#include <ctime>

#include "platform/Machine.h"

namespace platform {

int64_t wallClockSeconds() {
    if (Machine::exists()) return machine().host().wallClockSeconds();
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace platform
