#pragma once
// Solution phrases are stored scrambled, so that a look into a rebus file
// does not give the answers away: byte i is lowered by (offset - i).

#include <cstdint>
#include <string>
#include <string_view>

namespace rebus {

// For i = 0..87 the amounts (240 - i) lie in 153..240, outside the
// printable bytes 32..126, so no printable phrase of up to 88 bytes
// scrambles to a zero byte (which would end the stored text early).
constexpr uint8_t scrambleOffset = 240;

// Stored form to plain text, in place, up to the terminating zero.
void descramble(char* text);
// Plain text to stored form (no terminator added).
std::string scramble(std::string_view plain);

}  // namespace rebus
