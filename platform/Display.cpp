/*
 * Asks the current machine's host whether a display is there, so a machine must exist before
 * displayPresent or requireDisplay is called; noDisplayLine reads only the environment.
 */
#include "platform/Display.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Machine.h"

namespace platform {

namespace {

// Unset and empty variables both come back as "", so the caller treats them alike.
std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

}  // namespace

bool displayPresent() { return machine().host().displayAvailable(); }

std::string noDisplayLine(std::string_view program) {
    const std::string x11 = envValue("DISPLAY");
    const std::string wayland = envValue("WAYLAND_DISPLAY");
    std::string why;
    if (x11.empty() && wayland.empty()) {
        // With both variables set, the X11 one is named.
        why = "DISPLAY is not set";
    } else if (!x11.empty()) {
        why = "cannot open display " + x11;
    } else {
        why = "cannot open Wayland display " + wayland;
    }
    return std::string(program) + " needs a display to open its window on; none was found (" + why + ")\n";
}

bool requireDisplay(std::string_view program) {
    if (displayPresent()) return true;
    std::fputs(noDisplayLine(program).c_str(), stderr);
    return false;
}

}  // namespace platform
