#pragma once
// The game's fine clock: a timer routine at ten times the PC's rate (divisor
// 6,554, about 182 ticks a second) that only counts. The 18.2 Hz
// time-of-day clock keeps running beside it.

#include <cstdint>

namespace trek {

void installStepClock();
// Back to the standard rate: the routine is unhooked. Safe to call twice.
void removeStepClock();
bool stepClockInstalled();
// Ticks counted since installation, as of the last pump.
uint32_t stepClockCount();
// Host time at which the count reaches `tick`.
uint64_t stepTickUs(uint32_t tick);

}  // namespace trek
