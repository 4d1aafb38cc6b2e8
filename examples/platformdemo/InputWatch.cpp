/*
 * Turns keyboard and mouse state into text for an EventLog. Key words arrive one at a time through
 * keyRead(), while poll() pumps the platform once and then reads the held keys, the pointer and
 * the button counts. Presses and releases become scrolling lines; the current state goes into the
 * status line.
 */
#include "examples/platformdemo/InputWatch.h"

#include <cstdio>

#include "platform/Session.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"

namespace demo {

namespace {

std::string hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

const char* const kButtonNames[3] = {"left", "right", "middle"};

}  // namespace

std::string describeKey(uint16_t word, uint8_t shiftFlags) {
    std::string line = "key " + hex(word, 4);
    // The low byte is the character. Control codes below 0x20 are left out of the line, so 0x011B
    // gives "key 011B shift 00" when no flag is set.
    const uint8_t c = static_cast<uint8_t>(word & 0xFF);
    if (c >= 0x20) {
        line += " '";
        line += static_cast<char>(c);
        line += "'";
    }
    line += " shift " + hex(shiftFlags, 2);
    return line;
}

void InputWatch::keyRead(uint16_t word) { log_.add(describeKey(word, platform::shiftFlags())); }

void InputWatch::poll() {
    // One pump for the lot: the devices themselves are read without one,
    // or an idle demo would ask the window system a hundred times a tick.
    platform::pump();
    platform::Keyboard& keyboard = platform::currentKeyboard();
    platform::Mouse& mouse = platform::currentMouse();
    std::string heldList;
    for (uint8_t scan = 1; scan <= 0x58; ++scan) {
        if (keyboard.isKeyHeld(scan)) {
            heldList += ' ';
            heldList += hex(scan, 2);
        }
    }
    int buttons = 0, x = 0, y = 0;
    mouse.status(buttons, x, y);
    for (int b = 0; b < 3; ++b) {
        int px = 0, py = 0;
        // However many presses are counted, one line is logged, with the position the call left in
        // px and py.
        const int presses = mouse.pressCount(b, px, py);
        if (presses > 0)
            log_.add(std::string("press ") + kButtonNames[b] + " at " + std::to_string(px) + "," + std::to_string(py));
        const int releases = mouse.releaseCount(b, px, py);
        if (releases > 0)
            log_.add(std::string("release ") + kButtonNames[b] + " at " + std::to_string(px) + "," +
                     std::to_string(py));
    }
    const std::string where = std::to_string(x) + "," + std::to_string(y);
    const std::string flags = hex(keyboard.extendedShiftFlags(), 4);
    const std::string held = heldList.empty() ? " -" : heldList;
    // The text is rebuilt on every poll, but setStatus() returns early when it is unchanged, so an
    // idle round does not repaint the status row.
    if (narrow_) {
        log_.setStatus(where + " b" + hex(static_cast<unsigned>(buttons), 1) + " s" + flags + " held" + held);
    } else {
        log_.setStatus("mouse " + where + " buttons " + hex(static_cast<unsigned>(buttons), 1) + "  shift " + flags +
                       "  held" + held);
    }
}

}  // namespace demo
