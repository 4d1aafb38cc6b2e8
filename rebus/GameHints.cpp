/*
 * Finds the status line text for a help context by its distance from 1000, so the order of the
 * table is its key: context 1003, which the Exit menu item carries, gives the text at index 3.
 */
#include "rebus/GameHints.h"

#include <array>

namespace rebus {

namespace {

constexpr uint16_t firstContext = 1000;

// The size is written out: one text too many does not compile, but one too few leaves an empty
// text at the end. Inserting in the middle shifts every later context.
constexpr std::array<std::string_view, 33> hints = {
    "Access program information & credits",
    "Access program warranty information",
    "Access online help",
    "Exit Tessellarix",
    "Help-related commands (About, Online Help)",
    "Continue with program",
    "Select file to open",
    "Select file to save",
    "Select path for opening",
    "Select path for saving",
    "Edit filename to open",
    "Edit filename to save",
    "Edit path for opening",
    "Edit path for saving",
    "Select disk drive",
    "Open new file",
    "Open file",
    "Save file",
    "Cancel file operations and continue",
    "Game-related commands (New, Again, Quit)",
    "Start a new Tessellarix",
    "Play again (same players)",
    "Attempt to solve this Vuror",
    "Show player statistics",
    "Enter the solution to this rebus",
    "Cheat",
    "Show the rebus",
    "Show the solution",
    "Select a tile",
    "Sound",
    "Toggle sound on or off",
    "Activate or deactivate player",
    "Enter player's name",
};

}  // namespace

std::optional<std::string_view> gameHint(uint16_t context) {
    if (context < firstContext || context >= firstContext + hints.size()) return std::nullopt;
    return hints[context - firstContext];
}

}  // namespace rebus
