#pragma once
// The game's five sound effects, played in the background through the
// speaker while the sound setting is on.

#include <cstdint>
#include <span>

namespace rebus {

enum class Effect { flip, match, clear, miss, win };

// (Hz, ticks of 1/72.8 s) pairs ending with a frequency of 0.
std::span<const uint16_t> effectTones(Effect effect);

// Starts the effect unless sound is off; ignored while another one plays.
void playEffect(Effect effect);

}  // namespace rebus
