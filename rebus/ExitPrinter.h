#pragma once
// The text the program leaves on the text screen when it has ended.

#include <cstdint>
#include <string>

namespace rebus {

// The message of an exit message type; empty for a normal end and for any
// type without a message.
std::string exitText(uint16_t type);

// The exit code that goes with a type the checks and switches set.
int exitCodeFor(uint16_t type);

}  // namespace rebus
