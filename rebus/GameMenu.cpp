/*
 * Builds the game's menu tree and wraps it in a menu bar for the caller. The calls go in screen
 * order, because appendToSubMenu is always handed the first title and the items belong to the
 * title appended last. The help contexts are ones gameHint has texts for. The shortcut shown
 * beside an item is separate from its key code, so the two must be changed together.
 */
#include "rebus/GameMenu.h"

#include <string>

#include "rebus/GameCommands.h"
#include "toolkit/controls/MenuBar.h"
#include "toolkit/controls/MenuItem.h"

namespace rebus {

using namespace toolkit;

namespace {
constexpr uint16_t barBackground = 10;
constexpr MenuColours barColours = {15, 11, 15, 6, 11, 7, 15};
constexpr int barHeight = 30;
}  // namespace

MenuBar* makeGameMenuBar(int screenWidth, bool soundOn) {
    MenuItem* bar = newSubMenu("~F~ile", 0x2100, 1019);
    appendToSubMenu(bar, newItem("~N~ew", cmNew, 0x310E, 1020, "Ctrl-N"));
    appendToSubMenu(bar, newItem("~A~gain", cmAgain, 0x1E01, 1021, "Ctrl-A"));
    appendToSubMenu(bar, newLine());
    appendToSubMenu(bar, newItem("~S~olve", cmSolve, 0x1F13, 1022, "Ctrl-S"));
    appendToSubMenu(bar, newItem("S~t~ats", cmStats, 0x1414, 1023, "Ctrl-T"));
    appendToSubMenu(bar, newLine());
    appendToSubMenu(bar, newItem("E~x~it", cmQuit, kbAltX, 1003, "Alt-X"));
    appendItem(bar, newSubMenu("~S~ound", 0x1F00, 1029));
    std::string sound = "  ~S~ound";
    // The two leading spaces leave room for the mark, which replaces the first, so the label keeps
    // its length.
    if (soundOn) sound[0] = static_cast<char>(MenuCheckItem::checkMark);
    appendToSubMenu(bar, new MenuCheckItem(sound, cmToggleSound, 0, 1030, "", nullptr));
    appendItem(bar, newSubMenu("~C~heat", 0x2E00, 1025));
    appendToSubMenu(bar, newItem("Show ~R~ebus", cmShowRebus, 0x1312, 1026, "Ctrl-R"));
    appendToSubMenu(bar, newItem("S~h~ow Solution", cmShowSolution, 0x2308, 1027, "Ctrl-H"));
    appendItem(bar, newSubMenu("~H~elp", 0x2300, 1004));
    appendToSubMenu(bar, newItem("~A~bout", cmAbout, kbF9, 1000, "F9"));
    appendToSubMenu(bar, newLine());
    appendToSubMenu(bar, newItem("~H~elp", cmHelp, kbF1, 1002, "F1"));
    return new MenuBar(Rect(0, 0, screenWidth, barHeight), bar, barBackground, barColours);
}

}  // namespace rebus
