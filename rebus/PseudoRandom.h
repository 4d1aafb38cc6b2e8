#pragma once
// The game's 15-bit pseudo-random numbers: the pick of the next rebus and
// the shuffle of the board draw from the one shared generator.

#include <cstdint>

namespace rebus {

class PseudoRandom {
public:
    void seed(uint32_t value) { state_ = value; }
    // Seconds since 1970, cut to 16 bits.
    void seedFromClock();
    // The next value, 0..32767.
    uint16_t next();
    // n x r / 32768 for the next r: 0..n-1 for n >= 1.
    int random(int n);

private:
    uint32_t state_ = 1;
};

PseudoRandom& sharedRandom();

}  // namespace rebus
