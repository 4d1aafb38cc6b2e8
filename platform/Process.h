#pragma once
// Ending the program. A DOS program could end from anywhere, deep inside
// its own calls; here that unwinds to the runProgram that started the
// program's main logic, so a test can run a whole program in-process and
// see its exit code. This unwinding is the only exception the system uses.

#include <functional>

namespace platform {

// Ends the program with `code`. Outside runProgram it ends the process.
[[noreturn]] void exitProgram(int code);

// Runs `body` and returns its result, or the code given to exitProgram
// from inside it. Runs may nest; an exit ends the innermost.
int runProgram(const std::function<int()>& body);

}  // namespace platform
