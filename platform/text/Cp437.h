#pragma once
// Code page 437, the PC's character set, against Unicode: the one table
// for the fonts (which draw every code as the PC showed it), the host's
// text input (UTF-8 in, codes out) and the printer (codes in, UTF-8 out).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The character the PC showed for a code (0x01 is the smiling face, not a
// control; 0x00 has no picture and is U+0000).
char32_t unicodeForCp437(uint8_t code);
// The code for a character, or 0 when the PC had none for it. Characters
// below 0x20 count as controls, not as the PC's pictures: typed text never
// means them.
uint8_t cp437ForUnicode(char32_t c);
// Decodes the first character of `s`. Returns the bytes it took, or 0 when
// `s` is empty or does not start with a well-formed UTF-8 sequence.
size_t decodeUtf8(std::string_view s, char32_t& out);
// Appends the UTF-8 form of a character (one that is a Unicode scalar value).
void appendUtf8(std::string& out, char32_t c);

}  // namespace platform
