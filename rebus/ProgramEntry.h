#pragma once
// The program from its checks to its exit code, on the current machine.

#include <string>
#include <vector>

namespace rebus {

// Runs the program with `args` (the arguments after the program's name).
// Every end-of-program action has run when it returns: input unhooked,
// pointer hidden, the video mode of the start restored. `exitMessage` then
// holds what the program leaves on the text screen.
int runRebus(const std::vector<std::string>& args, std::string& exitMessage);

}  // namespace rebus
