#pragma once
// One player's record: whether they take part, their name and the counts
// of the game in progress.

#include <cstdint>
#include <string>

namespace rebus {

constexpr int playerCount = 4;
constexpr int maxNameLength = 16;

struct Player {
    bool active = false;
    std::string name;              // at most maxNameLength characters
    int16_t attemptedMatches = 0;  // pairs flipped
    int16_t correctMatches = 0;    // of those, pairs that matched
    int16_t solveTries = 0;        // solutions entered

    // A new game: the counts start again, name and place stay.
    void reset() { attemptedMatches = correctMatches = solveTries = 0; }
};

}  // namespace rebus
