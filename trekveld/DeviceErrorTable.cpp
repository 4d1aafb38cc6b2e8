/*
 * Turns an error number into the text shown for it. The number is the index into a fixed table,
 * and a bounds check ahead of the lookup answers anything outside it with an empty text.
 */
#include "trekveld/DeviceErrorTable.h"

namespace trek {

// Position is meaning here: entry 17 must stay the text of errFileNotFound, so a line inserted
// higher up would shift every later number.
const std::array<std::string_view, DeviceErrorCount> DeviceErrorTable = {
    "",
    "Your disk is write protected.",
    "Your drive is not responding.",
    "Your drive is not ready.",
    "The command is unknown.",
    "Bad data was encountered.",
    "A bad request has been made.",
    "An seek error has occurred.",
    "The media type is unknown.",
    "A sector cannot be found.",
    "printer offline or unconnected.",
    "A write fault has occurred.",
    "A read fault has occurred.",
    "A general failure...",
    "reserved1...",
    "reserved2...",
    "You have changed disks.",
    "A file could not be found.",
    "File is not compatible.",
    "Disk is full or write error.",
    "File not found or read error.",
    "Background read interrupted.",
    "printer not ready.",
    "inability to open map file.",
};

std::string_view deviceErrorText(int number) {
    if (number < 0 || number >= DeviceErrorCount) return "";
    return DeviceErrorTable[static_cast<size_t>(number)];
}

}  // namespace trek
