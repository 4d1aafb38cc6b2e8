// trekveld: Wumpo's walk across the savanna, in a window of its own.
#include <string>
#include <vector>

#include "platform/Machine.h"
#include "platform/Process.h"
#include "platform/host/sdl/SdlHost.h"
#include "trekveld/Entry.h"

int main(int argc, char** argv) {
    platform::Machine machine(host::makeSdlHost("Trekveld"));
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::string program = argc > 0 ? argv[0] : "trekveld";
    return platform::runProgram([&] { return trek::trekveldMain(program, args); });
}
