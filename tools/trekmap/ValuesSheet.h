#pragma once
// The picture of the "values" tileset that Tiled maps of trekveld levels use
// for their number layers (kind, trigger, link): 256 tiles of 16 x 16 in 16
// columns, tile v showing the number v on a colour of its own. A switch id
// n and its region mark n + 100 share a colour; the marks are drawn hollow,
// so that a switch and the cells it exchanges are seen to belong together.

#include <cstdint>
#include <string>
#include <vector>

namespace trekmap {

constexpr int valuesSheetSide = 256;

// Top row first, three bytes (red, green, blue) a pixel.
std::vector<uint8_t> valuesSheetRgb();

bool writeValuesSheet(const std::string& pngPath);

}  // namespace trekmap
