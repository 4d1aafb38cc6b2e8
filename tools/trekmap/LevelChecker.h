#pragma once
// Proves what a level promises by playing it: a breadth-first search over
// the held keys of every step (nothing, Left, Right, Space), run through the
// game's own step function from the start position. Every state the hero
// can reach is visited once; a state is the hero's motion and the position
// of every switch, because the map follows from the switches.

#include <cstdint>
#include <string>
#include <vector>

#include "trekveld/LevelMap.h"

namespace trekmap {

enum class Keys : uint8_t { none, left, right, space };

struct CheckReport {
    bool finishable = false;
    // Every way into the exit found every switch facing down.
    bool needsEverySwitch = false;
    int switchCount = 0;
    size_t statesVisited = 0;
    bool truncated = false;  // the search met its state limit
    std::string problem;     // a map whose layers do not follow from its switches
    // One shortest way to the exit, a key set per step.
    std::vector<Keys> solution;
};

// `map` as loaded from its file (regions need not be computed).
CheckReport checkLevel(const trek::LevelMap& map, size_t stateLimit = 20'000'000);

// The solution as runs: "right x12, space x1, ..." for people to read.
std::string describe(const std::vector<Keys>& solution);

}  // namespace trekmap
