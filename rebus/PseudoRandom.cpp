#include "rebus/PseudoRandom.h"

#include "platform/WallClock.h"

namespace rebus {

void PseudoRandom::seedFromClock() { seed(static_cast<uint16_t>(platform::wallClockSeconds())); }

uint16_t PseudoRandom::next() {
    // The linear congruence of the C library's example rand(): its high
    // bits run through every value, so a draw for a free slot always ends.
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<uint16_t>((state_ >> 16) & 0x7FFF);
}

int PseudoRandom::random(int n) { return static_cast<int>((static_cast<int32_t>(n) * next()) / 32768); }

PseudoRandom& sharedRandom() {
    static PseudoRandom generator;
    return generator;
}

}  // namespace rebus
