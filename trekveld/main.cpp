// trekveld: Wumpo's walk across the savanna, in a window of its own.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Machine.h"
#include "platform/Process.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/WindowImage.h"
#include "trekveld/Entry.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    host::WindowSetup window;
    if (!host::programWindowSetup("trekveld", "Trekveld", args, window)) return 2;
    window.windowImage = host::sdl::makeX11WindowImage;
    for (const std::string& a : args) {
        // The Linux help also tells of the window's options; "/?" stays as it was.
        if (a == "--help") {
            std::fputs((trek::usageText() + "\n" + host::windowOptionsHelp()).c_str(), stdout);
            return 0;
        }
    }
    // The game goes by keys alone and never reads typed text.
    window.composedText = false;
    platform::Machine machine(host::makeProgramHost(window));
    return platform::runProgram([&] { return trek::trekveldMain(args); });
}
