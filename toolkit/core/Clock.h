#pragma once
// The PC clock as the toolkit counts time: 18.2 ticks a second.

#include <cstdint>

namespace toolkit {

uint32_t clockTicks();

}  // namespace toolkit
