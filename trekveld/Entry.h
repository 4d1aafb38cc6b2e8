#pragma once
// The program: switches, the graphics test, start-up in its order, the play
// loop, and `fatal`, the one way out, which restores the machine and ends
// the process (status 0 for the normal end, 1 for every failure).

#include <span>
#include <string>
#include <vector>

namespace trek {

constexpr const char* DefaultMapName = "WUMPO3.LVL";

enum FatalKind : int {
    fatalNoGraphics = 0,
    fatalNoMemory = 1,
    fatalNormalEnd = 2,
    fatalLevelFile = 3,
    fatalNoDisplay = 4,  // said by the display check itself
};

enum class SwitchAction { play, usage, version };

struct Switches {
    SwitchAction action = SwitchAction::play;
    bool mouseWanted = true;
    bool forceGraphics = false;
    std::string mapName = DefaultMapName;
    bool mapNameGiven = false;
};

// Reads the arguments after the program name, in order; "/?" and "/VER"
// (and --help, --version) stop the reading where they stand.
Switches readSwitches(std::span<const std::string> args);

// The texts "/?" and "/VER" print.
std::string usageText();
std::string versionText();

[[noreturn]] void fatal(int kind);

// The whole program, from the switches to its end; ends through fatal.
// The shipped level is found through platform/DataFiles.h when the current
// directory has none.
int trekveldMain(std::span<const std::string> args);

}  // namespace trek
