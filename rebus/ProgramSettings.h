#pragma once
// The program-wide settings the checks and switches leave for the rest of
// the run and for the exit printer.

#include <cstdint>

namespace rebus {

// What the exit printer prints.
enum : uint16_t {
    exitNormal = 0,
    exitVersion = 1,
    exitUsage = 2,
    exitDosTooOld = 3,
    exitNoVga = 4,
    exitToolkitVersion = 11,
};

struct ProgramSettings {
    uint16_t exitMessageType = exitNormal;
    bool noMouse = false;
    // Nothing sets it: the check it would skip runs before the switches.
    bool forceVga = false;
    bool sound = true;
};

// The one set for the whole program; a run starts by resetting it.
ProgramSettings& programSettings();

}  // namespace rebus
