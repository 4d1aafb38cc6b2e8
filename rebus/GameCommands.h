#pragma once
// The game's command numbers; the toolkit's own stay below 1000.

#include <cstdint>

namespace rebus {

constexpr uint16_t cmAbout = 1000;
constexpr uint16_t cmHelp = 1002;
constexpr uint16_t cmNew = 1006;        // open a rebus collection and load a rebus of it
constexpr uint16_t cmAgain = 1007;      // the next unplayed rebus of the open collection
constexpr uint16_t cmLoadTiles = 1008;  // the tile set
constexpr uint16_t cmSolve = 1009;
constexpr uint16_t cmStats = 1010;
// Between the board and its tiles.
constexpr uint16_t cmTileFlipped = 1011;  // info: the tile just turned face up
constexpr uint16_t cmTileHide = 1012;
constexpr uint16_t cmTileRemove = 1013;
// From the board to the game window, through the queue.
constexpr uint16_t cmMatch = 1014;
constexpr uint16_t cmNoMatch = 1015;
constexpr uint16_t cmBoardCleared = 1018;
constexpr uint16_t cmShowRebus = 1019;
constexpr uint16_t cmShowSolution = 1021;
constexpr uint16_t cmStartUp = 1022;
constexpr uint16_t cmSecretWord = 1023;
constexpr uint16_t cmToggleSound = 1024;
// Broadcast by the check box of player j (0..3) in Select Players.
constexpr uint16_t cmPlayerToggled = 524;

}  // namespace rebus
