// flagora: the flag screen saver. "/s" runs it full screen, "/c" (or no
// switch) opens its settings; "-window-id ID" or "-root" draws into a
// screen-saver framework's window.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flagora/Flagora.h"
#include "flagora/ProgramInfo.h"
#include "flagora/Settings.h"
#include "platform/Display.h"
#include "platform/Machine.h"
#include "platform/Process.h"
#include "platform/host/sdl/ForeignWindow.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/WindowImage.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    host::WindowSetup window;
    if (!host::programWindowSetup("flagora", "Flagora", args, window)) return 2;
    window.windowImage = host::sdl::makeX11WindowImage;
    // Full screen or not is the saver's own choice ("/s", "/c").
    window.remember = false;
    // XScreenSaver hands its own window over by id.
    window.foreignWindows = host::sdl::makeX11ForeignWindows;
    if (const auto text = flagora::printingSwitchText(args)) {
        std::fputs(text->c_str(), stdout);
        if (*text == flagora::usageText()) std::fputs(("\n" + host::windowOptionsHelp()).c_str(), stdout);
        return 0;
    }
    // Only the settings and a password prompt read typed text.
    win::scrnsave::setCurrentModule(&flagora::module());
    window.composedText = flagora::runReadsText(flagora::resources(), args, std::getenv("XSCREENSAVER_WINDOW"));
    platform::Machine machine(host::makeProgramHost(window));
    if (!platform::requireDisplay("flagora")) return 1;
    return platform::runProgram([&] { return win::scrnsave::screenSaverMain(flagora::module(), args); });
}
