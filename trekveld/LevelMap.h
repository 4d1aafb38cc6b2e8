#pragma once
// The savanna: one grid of 16 x 16 pixel cells in four byte layers, all
// row-major (cell (c, r) is element r * W + c). The game keeps exactly one
// map for the whole run; switches and traps change its layers in place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace trek {

// Collision kind of a cell (the `kind` layer). Every value from 4 up is solid.
enum CellKind : uint8_t {
    Empty = 0,      // passable, no support
    Ledge = 1,      // support from above; the hero rises and walks through it
    RampRight = 2,  // rises 16 pixels towards the right across the cell
    RampLeft = 3,   // rises towards the left
    Solid = 4,
};

// What entering a cell does (the `trigger` layer); 3..8 are traps.
enum TriggerType : uint8_t {
    NoTrigger = 0,
    SwitchUp = 1,
    SwitchDown = 2,
    TrapFace = 3,
    TrapEyes = 4,
    TrapFlames = 5,
    TrapPit = 6,
    TrapSkeleton = 7,
    TrapSmallEyes = 8,
    ExitCell = 9,
    ExitCellAlt = 10,
    // Also keeps the cell's link value out of region computation.
    Excluded = 255,
};

// The two equally sized rectangles (in cells) that a switch exchanges.
struct SwitchRegion {
    int16_t x0 = 0;
    int16_t y0 = 0;
    int16_t x1 = 0;
    int16_t y1 = 0;
    int16_t w = 0;
    int16_t h = 0;
    bool operator==(const SwitchRegion&) const = default;
};

// Levels use switch ids 1..MaxSwitchId; a region mark is the id plus this.
constexpr int MaxSwitchId = 18;
constexpr int RegionMarkBase = 100;
constexpr uint8_t NoLink = 255;

// The background page always holds a 20 x 12 cell window of the map.
constexpr int MinMapWidth = 20;
constexpr int MinMapHeight = 12;
// Each layer is one block addressed by a 16-bit size.
constexpr int MaxMapCells = 65535;
// World pixel positions are 16-bit signed: a side of more cells would
// push a hero coordinate (up to 19 pixels past the last cell's origin)
// beyond 32767.
constexpr int MaxMapSide = 2046;

constexpr int CellSize = 16;

struct LevelMap {
    int16_t W = 0;
    int16_t H = 0;
    std::vector<uint8_t> tile;
    std::vector<uint8_t> kind;
    std::vector<uint8_t> trigger;
    std::vector<uint8_t> link;
    // Indexed by switch id; entry 0 is never used.
    std::array<SwitchRegion, MaxSwitchId + 1> regions{};
    // How far right and down the camera follows the hero; set by each load.
    int16_t limitX = 0;
    int16_t limitY = 0;

    bool contains(int column, int row) const { return column >= 0 && row >= 0 && column < W && row < H; }
    int index(int column, int row) const { return row * W + column; }
    // Cells beyond the map's edges read as Empty: the support and walking
    // tests look one cell past the hero at the right and bottom edges.
    uint8_t kindAt(int column, int row) const {
        return contains(column, row) ? kind[static_cast<size_t>(index(column, row))] : uint8_t{Empty};
    }
    uint8_t tileAt(int column, int row) const {
        return contains(column, row) ? tile[static_cast<size_t>(index(column, row))] : uint8_t{0};
    }
    uint8_t triggerAt(int column, int row) const {
        return contains(column, row) ? trigger[static_cast<size_t>(index(column, row))] : uint8_t{NoTrigger};
    }
};

extern LevelMap levelMap;

// The camera limits of a map of W x H cells (truncating division).
int16_t computeLimitX(int16_t width);
int16_t computeLimitY(int16_t height);

// Top-left pixel of tile t in the 320 x 176 tile sheet: tiles 0..119 run
// down the left half ten to a row, 120..239 down the right half; any
// other index gives (0, 0).
struct TileOrigin {
    int x = 0;
    int y = 0;
    bool operator==(const TileOrigin&) const = default;
};
TileOrigin tileOrigin(int t);

}  // namespace trek
