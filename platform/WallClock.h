#pragma once
// The calendar, as the machine's host tells it: what a program seeds its
// shuffles with, so that a replayed run shuffles as the recorded one did.

#include <cstdint>

namespace platform {

// Seconds since 1970; the system's own when no machine exists.
int64_t wallClockSeconds();

}  // namespace platform
