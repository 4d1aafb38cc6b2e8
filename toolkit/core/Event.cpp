/*
 * Maps hot letters to BIOS Alt key words and back through two tables indexed by scan code, and
 * lets message hand a locally built event straight to one view.
 */
#include "toolkit/core/Event.h"

#include <cctype>
#include <string_view>

#include "toolkit/core/Clock.h"
#include "toolkit/core/View.h"

namespace toolkit {

namespace {

// Indexed by scan code from 0x10; spaces are scan codes without a letter.
constexpr std::string_view letterRow = "QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
constexpr int letterRowFirst = 0x10;
// The BIOS gives Alt plus the number row the scan codes 0x78..0x83.
constexpr std::string_view numberRow = "1234567890-=";
constexpr int numberRowFirst = 0x78;

}  // namespace

uint16_t altCode(char ch) {
    // A space would match one of the gaps in letterRow and yield a key word.
    if (ch == 0 || ch == ' ') return 0;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // 'x' is raised to 'X', index 29, so the scan code is 0x10 + 29 = 0x2D and the result 0x2D00,
    // kbAltX.
    if (size_t i = letterRow.find(upper); i != std::string_view::npos)
        return static_cast<uint16_t>((letterRowFirst + i) << 8);
    if (size_t i = numberRow.find(upper); i != std::string_view::npos)
        return static_cast<uint16_t>((numberRowFirst + i) << 8);
    return 0;
}

char altChar(uint16_t keyCode) {
    // Alt key words carry no character, so a word such as kbEnter (0x1C0D) is turned away.
    if ((keyCode & 0x00FF) != 0) return 0;
    const int scan = keyCode >> 8;
    if (scan >= letterRowFirst && scan < letterRowFirst + static_cast<int>(letterRow.size())) {
        const char c = letterRow[static_cast<size_t>(scan - letterRowFirst)];
        return c == ' ' ? 0 : c;
    }
    if (scan >= numberRowFirst && scan < numberRowFirst + static_cast<int>(numberRow.size()))
        return numberRow[static_cast<size_t>(scan - numberRowFirst)];
    return 0;
}

void* message(View* receiver, uint16_t kind, uint16_t command, void* info) {
    if (receiver == nullptr) return nullptr;
    Event event;
    event.kind = kind;
    event.code = command;
    event.info = info;
    event.time = clockTicks();
    receiver->handleEvent(event);
    // The receiver changes this local record, so a handler answers by setting kind to evNothing
    // and leaving its reply in info.
    return event.kind == evNothing ? event.info : nullptr;
}

}  // namespace toolkit
