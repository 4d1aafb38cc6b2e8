/*
 * Maps an exit message type to the text and the exit code the program ends with. Both functions
 * depend on the type alone and print nothing; the caller gets the text as a string.
 */
#include "rebus/ExitPrinter.h"

#include "rebus/ProductTexts.h"
#include "rebus/ProgramSettings.h"

namespace rebus {

namespace {

// A string_view cannot be joined to a std::string with + directly, so each product text is copied
// into a string first.
std::string str(std::string_view s) { return std::string(s); }

std::string versionText() {
    return str(productName) + "\nVersion " + str(productVersion) + "    " + str(productRevision) + "\nby " +
           str(authorCredit) + "\n" + str(noticeLine) + "\n\n";
}

std::string usageText() {
    return str(productName) + " v" + str(productVersion) + "\n" + "by " + str(authorCredit) + "\n" + str(noticeLine) +
           "\nSyntax:\n" + str(programName) + " [/<switch>]\n\n" +
           "Switch      What it does\n"
           "------      ------------\n"
           "/?,H        This Information\n"
           "/V          Force VGA graphics\n"
           "/NOMOUSE    Don't use the Mouse\n"
           "/NOSOUND    Start program without sound\n"
           "/VER        Print Program Version Information\n\n"
           "Each switch must include a '/' and multiple switches\n"
           "must be separated by at least one space.\n\n";
}

std::string toolkitVersionText() {
    // Numbers 2, 1 and 7 would read "Version 2.1 (Rev 7)".
    return "KRT VGA Library Version " + std::to_string(toolkitMajor) + "." + std::to_string(toolkitMinor) + " (Rev " +
           std::to_string(toolkitRevision) + ")\n" + str(toolkitCredit) + "\n" + str(noticeLine) + "\n\n";
}

}  // namespace

std::string exitText(uint16_t type) {
    switch (type) {
        case exitVersion:
            return versionText();
        case exitUsage:
            return usageText();
        case exitDosTooOld:
            return "This program requires DOS 3.3 or higher\n";
        case exitNoVga:
            return "This program requires VGA graphics.  If you have VGA and\n"
                   "you get this message, use the /V command line switch.";
        case exitToolkitVersion:
            return toolkitVersionText();
        default:
            return {};
    }
}

// Only the two unmet requirements count as failure and give 1; asking for the version or the usage
// is a normal end with 0, as is an unknown type.
int exitCodeFor(uint16_t type) { return type == exitDosTooOld || type == exitNoVga ? 1 : 0; }

}  // namespace rebus
