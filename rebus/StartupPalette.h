#pragma once
// The 16 colour registers the game draws with.

#include <array>
#include <cstdint>

namespace rebus {

// Red, green, blue (6-bit) for registers 0..15. Register 10, a neutral
// grey, is the background of the desktop and the bars.
extern const std::array<uint8_t, 16 * 3> startupPalette;

void loadStartupPalette();

}  // namespace rebus
