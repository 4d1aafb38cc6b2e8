/*
 * Defines the one shared map, its camera limits and the tile sheet lookup.
 */
#include "trekveld/LevelMap.h"

namespace trek {

LevelMap levelMap;

int16_t computeLimitX(int16_t width) { return static_cast<int16_t>(((width * CellSize - 144) / 4) * 4 - 1); }

int16_t computeLimitY(int16_t height) { return static_cast<int16_t>(((height * CellSize - 64) / 4) * 4 - 1); }

TileOrigin tileOrigin(int t) {
    if (t >= 0 && t < 120) return {16 * (t % 10), 16 * (t / 10)};
    // Tile 125 is the sixth in this half's first row: (240, 0).
    if (t >= 120 && t < 240) return {160 + 16 * ((t - 120) % 10), 16 * ((t - 120) / 10)};
    return {0, 0};
}

}  // namespace trek
