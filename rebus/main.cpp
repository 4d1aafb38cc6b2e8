// rebus: the picture-puzzle game, in its own window.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Machine.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/WindowImage.h"
#include "rebus/ExitPrinter.h"
#include "rebus/ProductTexts.h"
#include "rebus/ProgramEntry.h"
#include "rebus/ProgramSettings.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    host::WindowSetup window;
    if (!host::programWindowSetup("rebus", std::string(rebus::productName), args, window)) return 2;
    window.windowImage = host::sdl::makeX11WindowImage;
    for (const std::string& a : args) {
        // The Linux help also tells of the window's options; "/?" stays as it was.
        if (a == "--help") {
            std::fputs((rebus::exitText(rebus::exitUsage) + host::windowOptionsHelp()).c_str(), stdout);
            return 0;
        }
    }
    platform::Machine machine(host::makeProgramHost(window));
    std::string exitMessage;
    const int code = rebus::runRebus(args, exitMessage);
    std::fputs(exitMessage.c_str(), stdout);
    return code;
}
