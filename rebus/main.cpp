// rebus: the picture-puzzle game, in its own window.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Machine.h"
#include "platform/host/sdl/SdlHost.h"
#include "rebus/ProgramEntry.h"
#include "rebus/ProductTexts.h"

int main(int argc, char** argv) {
    platform::Machine machine(host::makeSdlHost(std::string(rebus::productName)));
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string exitMessage;
    const int code = rebus::runRebus(args, exitMessage);
    std::fputs(exitMessage.c_str(), stdout);
    return code;
}
