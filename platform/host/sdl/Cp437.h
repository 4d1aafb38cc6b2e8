#pragma once
// Code page 437, the PC's character set, against Unicode: what the
// platform's key words and fonts speak, against what the host's text
// input delivers (UTF-8).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host::sdl {

// The character the PC showed for a code (0x01 is the smiling face, not a control).
char32_t unicodeForCp437(uint8_t code);
// The code for a character, or 0 when the PC had none for it. Characters
// below 0x20 count as controls, not as the PC's pictures: typed text never
// means them.
uint8_t cp437ForUnicode(char32_t c);
// Decodes the first character of `s`. Returns the bytes it took, or 0 when
// `s` is empty or does not start with a well-formed UTF-8 sequence.
size_t decodeUtf8(std::string_view s, char32_t& out);

}  // namespace host::sdl
