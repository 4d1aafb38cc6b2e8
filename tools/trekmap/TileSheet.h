#pragma once
// The picture of the "tiles" tileset that Tiled maps of trekveld levels are
// drawn with: the game's tile page as the game cuts its 240 tiles from it,
// 20 columns of 16 x 16 in 12 rows. The left ten columns hold tiles 0..119
// row by row, the right ten tiles 120..239. The last row lies below the
// game's tile picture, so its tiles are as blank as the game draws them.

#include <string>

namespace trekmap {

constexpr int sheetColumns = 20;
constexpr int sheetRows = 12;
constexpr int sheetTiles = sheetColumns * sheetRows;

// The game's tile number of a place on the sheet, and back (tile < 240).
int gameTile(int sheetIndex);
int sheetIndex(int tile);

// An indexed PNG of the sheet, in the game's palette.
bool writeTileSheet(const std::string& pngPath);

}  // namespace trekmap
