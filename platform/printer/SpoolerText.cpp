/*
 * Passes tab, line feed and form feed through, drops the other bytes below 0x20, and appends the
 * rest as UTF-8.
 */
#include "platform/printer/SpoolerText.h"

#include "platform/text/Cp437.h"

namespace platform {

void appendSpoolerText(std::string& out, uint8_t byte) {
    switch (byte) {
        case '\t':
        case '\n':
        case '\f':
            out += static_cast<char>(byte);
            return;
        default:
            break;
    }
    // The kept controls have already returned, since this test would drop them too.
    if (byte < 0x20) return;
    appendUtf8(out, unicodeForCp437(byte));
}

}  // namespace platform
