#pragma once
// The builder's readable level source: a name, a legend that gives each
// character its tile, kind, trigger and link, and the map, one character
// per cell, one line per row.
//
//   name Wumpo's Savanna Trek
//   legend
//   g    1   4   0   0     grass on earth
//   map
//   ....g....
//
// A line starting with "#" is a comment unless, inside the legend, it is an
// entry for the character "#".

#include <string>
#include <string_view>

#include "tools/trekmap/LevelData.h"

namespace trekmap {

// False with a message naming the line when the source is not a level.
bool parseLevelSource(std::string_view text, LevelData& out, std::string& error);

}  // namespace trekmap
