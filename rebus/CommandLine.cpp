/*
 * Turns the argument list into changes of the caller's settings: the mouse and sound switches set
 * a field and reading goes on, while the version and help switches choose an exit message and
 * return at once.
 */
#include "rebus/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace rebus {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The casts keep toupper defined for characters that are negative as plain char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool readSwitches(const std::vector<std::string>& args, ProgramSettings& settings) {
    // "/nosound /ver /nomouse" turns sound off and picks the version text; noMouse stays
    // untouched.
    for (const std::string& arg : args) {
        if (sameIgnoringCase(arg, "/NOMOUSE")) {
            settings.noMouse = true;
        } else if (sameIgnoringCase(arg, "/NOSOUND")) {
            settings.sound = false;
        } else if (sameIgnoringCase(arg, "/VER") || arg == "--version") {
            settings.exitMessageType = exitVersion;
            return true;
        } else if (sameIgnoringCase(arg, "/KRTVER")) {
            settings.exitMessageType = exitToolkitVersion;
            return true;
        } else if (arg == "/?" || sameIgnoringCase(arg, "/H") || arg == "--help") {
            settings.exitMessageType = exitUsage;
            return true;
        }
    }
    return false;
}

}  // namespace rebus
