#pragma once
// Levels drawn in the Tiled map editor (its JSON map format, layer data as
// plain arrays). The picture layer is the tile layer named "tile", drawn
// with a tileset cut from the 320 x 176 tile sheet (20 columns of 16 x 16);
// its kinds follow the sheet unless a layer "kind" gives them. Layers
// "kind", "trigger" and "link" hold numbers: the tile id in a tileset
// named "values" is the number (no tile = 0). The map property "name" is
// the level's header text.

#include <string>
#include <string_view>

#include "tools/trekmap/LevelData.h"

namespace trekmap {

bool parseTiledMap(std::string_view json, LevelData& out, std::string& error);

// The same level as a Tiled map, to be opened and drawn on in the editor;
// the two tileset pictures are named as the map will find them.
std::string toTiledMap(const LevelData& level, const std::string& tileImage, const std::string& valuesImage);

}  // namespace trekmap
