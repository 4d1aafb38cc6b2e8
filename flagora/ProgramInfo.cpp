/*
 * Holds the help and version texts and decides from the argument list whether one of them is to be
 * printed.
 */
#include "flagora/ProgramInfo.h"

namespace flagora {

std::string usageText() {
    return "Flagora Screen Saver v. 1.00: flags on poles drift and wave over a black screen.\n"
           "\n"
           "Usage: flagora [/s | /c]\n"
           "  /s                 run full screen until a key, a click or a mouse movement\n"
           "  /c                 the settings dialog (also with no switch)\n"
           "  -root              draw into XScreenSaver's window (XSCREENSAVER_WINDOW), else the root window\n"
           "  -window-id ID      draw into that X window\n"
           "  -delay MICROSECONDS  time between ticks when drawing into a window\n"
           "  --help, --version  print this, or the version, and end\n";
}

std::string versionText() { return "Flagora Screen Saver v. 1.00 rev. 2\n\xC2\xA9 1994 Savanna Software\n"; }

std::optional<std::string> printingSwitchText(const std::vector<std::string>& args) {
    // The first match wins: "--version --help" gives the version text. Other arguments are passed
    // over, and an empty result means that no printing switch was given.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h" || a == "/?" || a == "-help") return usageText();
        if (a == "--version" || a == "-version") return versionText();
    }
    return std::nullopt;
}

}  // namespace flagora
