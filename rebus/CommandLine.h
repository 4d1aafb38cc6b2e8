#pragma once
// The command-line switches, read left to right and compared ignoring case.
// A switch that prints something ends the reading at once.

#include <string>
#include <vector>

#include "rebus/ProgramSettings.h"

namespace rebus {

// Applies the switches to `settings`. True when one of them ends the
// program (its exit message type is then set); unknown arguments are ignored.
bool readSwitches(const std::vector<std::string>& args, ProgramSettings& settings);

}  // namespace rebus
