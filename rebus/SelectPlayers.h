#pragma once
// "Select Players": a check box and a name for each of the four players.
// The boxes act on the players' active flags at once, through the
// broadcasts the application passes to togglePlayer; the names change
// only on Okay.

#include <array>
#include <functional>

#include "rebus/Player.h"
#include "toolkit/core/Event.h"

namespace rebus {

// True when Okay ended the dialog with at least one player active.
// showHelp runs for the dialog's Help button.
bool selectPlayers(std::array<Player, playerCount>& players, const std::function<void()>& showHelp);

// Flips the active flag of the player whose box announced itself; true
// when the event was one of those broadcasts.
bool togglePlayer(const toolkit::Event& event, std::array<Player, playerCount>& players);

}  // namespace rebus
