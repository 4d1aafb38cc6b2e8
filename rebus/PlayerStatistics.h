#pragma once
// "Player Statistics": the cards of every player of a game side by side,
// with "The Winner" over the one who solved it fairly.

#include <span>

#include "rebus/Player.h"

namespace rebus {

// winner: the index of the player to crown, or -1.
void showPlayerStatistics(std::span<Player* const> players, int winner);

}  // namespace rebus
