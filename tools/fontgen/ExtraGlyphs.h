#pragma once
// Glyphs the console fonts lack, stand in for, or draw wrong, drawn for
// this project, and the rule that assembles a code page 437 font.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fontgen/PsfFont.h"

namespace fontgen {

// Builds the 256 glyphs of one height (256 * height bytes, bit 7 leftmost).
// For each code: a glyph drawn by the project, else the first source font
// that has a glyph drawn for that character, else the first that has one
// standing in for it. Fails, naming the code, if a code stays without one.
bool buildCp437Font(int height, const std::vector<PsfFont>& sources, std::vector<uint8_t>& out, std::string& error);

}  // namespace fontgen
