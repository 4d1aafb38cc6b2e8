/*
 * Shifts each byte by an amount that depends on its position; both directions wrap at 256, so each
 * undoes the other.
 */
#include "rebus/SolutionScrambler.h"

namespace rebus {

namespace {
uint8_t amount(size_t i) { return static_cast<uint8_t>(scrambleOffset - i); }
}  // namespace

void descramble(char* text) {
    for (size_t i = 0; text[i] != '\0'; ++i) text[i] = static_cast<char>(static_cast<uint8_t>(text[i]) + amount(i));
}

// 'A' (65) at i = 1 becomes 65 - 239 = -174, kept as 82; descramble gets 82 + 239 = 321, which
// wraps back to 65.
std::string scramble(std::string_view plain) {
    std::string stored(plain);
    for (size_t i = 0; i < stored.size(); ++i)
        stored[i] = static_cast<char>(static_cast<uint8_t>(stored[i]) - amount(i));
    return stored;
}

}  // namespace rebus
