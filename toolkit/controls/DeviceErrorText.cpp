/*
 * Turns a DOS extended error into one line of text. deviceErrorClass reduces the code and locus to
 * an index into the message table, and deviceErrorMessage fills the hexadecimal code and drive
 * letter into that entry. The locus is needed because the same code means different things on a
 * disk and on a printer.
 */
#include "toolkit/controls/DeviceErrorText.h"

#include <array>
#include <string_view>

#include "toolkit/controls/TextView.h"

namespace toolkit {

namespace {

// The position is the error class: 0 to 4 are the general messages, 5 to 25 the disk errors named
// in diskClasses, 26 to 28 the printer errors. Inserting an entry in the middle shifts the classes
// after it.
constexpr std::array<std::string_view, 29> messages = {
    "Unknow Error (%2Xh)",
    "Network Error (%2Xh)",
    "Memory Error (%2Xh)",
    "Disk Error (%2Xh) - Drive %c",
    "Printer Error (%2Xh)",
    "File not found (%2Xh) - Drive %c",
    "Path not found (%2Xh) - Drive %c",
    "Too many open files (%2Xh)",
    "Access denied (%2Xh) - Drive %c",
    "Invalid handle (%2Xh)",
    "Invalid drive (%2Xh) - Drive %c",
    "Can't remove current directory (%2Xh) - Drive %c",
    "Not same device (%2Xh) - Drive %c",
    "No more files (%2Xh) - Drive %c",
    "Disk write-protected (%2Xh) - Drive %c",
    "Unknown unit (%2Xh) - Drive %c",
    "Drive not ready (%2Xh) - Drive %c",
    "Seek error (%2Xh) - Drive %c",
    "Unknown media (non-DOS disk) (%2Xh) - Drive %c",
    "Sector not found (%2Xh) - Drive %c",
    "Write fault (%2Xh) - Drive %c",
    "Read fault (%2Xh) - Drive %c",
    "General failure (%2Xh) - Drive %c",
    "Sharing violation (%2Xh) - Drive %c",
    "Lock violation (%2Xh) - Drive %c",
    "Disk change invalid (%2Xh) - Drive %c",
    "Printer not responding (%2Xh)",
    "Printer out of paper (%2Xh)",
    "Printer write fault (%2Xh)",
};

struct CodeClass {
    uint16_t code;
    int errorClass;
};

// Pairs of DOS error code and message index: code 19 leads to entry 14, "Disk write-protected".
// Codes left out, such as 23, fall back to classDisk.
constexpr CodeClass diskClasses[] = {
    {2, 5},   {3, 6},   {4, 7},   {5, 8},   {6, 9},   {15, 10}, {16, 11}, {17, 12}, {18, 13}, {19, 14}, {20, 15},
    {21, 16}, {25, 17}, {26, 18}, {27, 19}, {29, 20}, {30, 21}, {31, 22}, {32, 23}, {33, 24}, {34, 25},
};

enum : int { classUnknown = 0, classNetwork = 1, classMemory = 2, classDisk = 3, classPrinter = 4 };

// "%2X" as printf gives it: upper-case, at least two places, space-padded.
std::string hex2(uint16_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // The body runs at least once, so 0 gives " 0" rather than an empty text; 5 gives " 5" and 21
    // gives "15".
    do {
        out.insert(out.begin(), digits[value & 0xF]);
        value = static_cast<uint16_t>(value >> 4);
    } while (value != 0);
    if (out.size() < 2) out.insert(out.begin(), ' ');
    return out;
}

}  // namespace

int deviceErrorClass(uint16_t code, uint8_t locus) {
    switch (locus) {
        case 2:
            for (const CodeClass& c : diskClasses)
                if (c.code == code) return c.errorClass;
            return classDisk;
        case 3:
            return classNetwork;
        case 4:
            // Code 21 here means a printer that does not respond, while under locus 2 it gives
            // entry 16, "Drive not ready".
            if (code == 21) return 26;
            if (code == 28) return 27;
            if (code == 29) return 28;
            return classPrinter;
        case 5:
            return classMemory;
        default:
            return classUnknown;
    }
}

std::string deviceErrorMessage(int errorClass, uint16_t code, char driveLetter) {
    // An index outside the table gets the unknown-error text, so the lookup cannot run past the
    // end.
    const std::string_view text = errorClass >= 0 && errorClass < static_cast<int>(messages.size())
                                      ? messages[static_cast<size_t>(errorClass)]
                                      : messages[0];
    // The leading mark asks the text view to centre the line.
    std::string out(1, centringMark);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "%2X") {
            out += hex2(code);
            // Skips the rest of the placeholder; the loop's own step takes the third character.
            // Code 21 on drive A gives "Drive not ready (15h) - Drive A". Texts without "%c" leave
            // the drive letter unused.
            i += 2;
        } else if (text.substr(i, 2) == "%c") {
            out += driveLetter;
            i += 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace toolkit
