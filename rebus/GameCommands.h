#pragma once
// The game's commands that choose what the file loader reads.

#include <cstdint>

namespace rebus {

constexpr uint16_t cmNew = 1006;        // open a rebus collection and load a rebus of it
constexpr uint16_t cmAgain = 1007;      // the next unplayed rebus of the open collection
constexpr uint16_t cmLoadTiles = 1008;  // the tile set

}  // namespace rebus
