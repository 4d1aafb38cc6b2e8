/*
 * Sends lines of text to the DOS printer device, one byte at a time, as a single spooler job.
 * print() first tries the printer with a carriage return, then opens the box and sends one
 * converted line per clock tick, so that events are fetched between lines. Each way out of print()
 * ends the job, and a failed write in the loop also reports the error and closes the box.
 */
#include "toolkit/dialogs/Printing.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Session.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/printer/Printer.h"
#include "toolkit/controls/CriticalErrorHandler.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Clock.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/Frame.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/ProgramViews.h"

namespace toolkit {

namespace {

constexpr int pageColumns = 80;
constexpr uint16_t printingHelpContext = 2;

// The "Printing" box over the owner, in the owner's colours.
Dialog* openPrintingBox(Dialog& owner) {
    // Without a desktop there is no box and printing goes on; closePrintingBox() accepts the null.
    if (theDesktop == nullptr) return nullptr;
    const FrameColours& f = owner.frame->colours;
    auto* box = new Dialog(Rect(1, 1, 200, 100), owner.colour, "Printing", f);
    box->options |= opCentreX | opCentreY;
    box->helpCtx = printingHelpContext;
    box->insert(new BevelTextView(Rect(1, 3, 180, 20), f[3], f[4], f[0], f[1], "\x03Press ESC to Cancel", 2, 2, 0));
    const bool ownerShown = owner.state & stVisible;
    owner.state &= static_cast<uint16_t>(~stVisible);
    theDesktop->insert(box);
    // Restored only if it was set before, so a hidden owner stays hidden.
    if (ownerShown) owner.state |= stVisible;
    return box;
}

void closePrintingBox(Dialog*& box) {
    if (box != nullptr) destroy(box);
    box = nullptr;
}

// Lines that start with the centring mark keep their place on the page;
// the others move in by the same amount, so the text stands centred.
std::string printedLine(const std::string& line, int indent) {
    const bool centred = !line.empty() && line.front() == centringMark;
    // With a longest line of 60, the indent is (79 - 60) >> 1 = 9 spaces. At least one space is
    // put in front, which a marked line gets as well.
    std::string text(centred ? 1 : static_cast<size_t>(std::max(std::abs(indent), 1)), ' ');
    text += line;
    for (char& c : text) c = printerCharacter(c);
    text += "\n\r";
    return text;
}

}  // namespace

char printerCharacter(char c) {
    // Plain char may be signed, and 0xC4 would then be negative and match none of the cases.
    const auto code = static_cast<uint8_t>(c);
    switch (code) {
        case 3:
            return ' ';
        case 16:
            return '>';
        case 17:
            return '<';
        case 30:
            return '^';
        case 31:
            return 'v';
        case 0xB3:
        case 0xBA:
            return '|';
        case 0xC4:
        case 0xCD:
            return '-';
        case 0xF9:
        case 0xFA:
        case 0xFE:
            return '#';
        default:
            break;
    }
    if (code >= 0xB0 && code <= 0xB2) return ':';
    // This range also covers 0xBA, 0xC4 and 0xCD, so the switch has to pick out the straight lines
    // first; what remains becomes a plus sign.
    if (code >= 0xB4 && code <= 0xDA) return '+';
    return c;
}

// Stops at the first failure; the characters before it have already been sent. The count is
// checked as well as the error, since a write can succeed without taking the byte.
bool printText(std::string_view text) {
    platform::DosFileSystem& dos = platform::currentDos();
    for (const char c : text) {
        size_t written = 0;
        if (dos.write(platform::DosFileSystem::stdPrn, &c, 1, written) != platform::DosError::none || written != 1)
            return false;
    }
    return true;
}

bool printCentred(std::string_view text, int width) {
    // A marked five-letter title arrives as 9 characters, with a space, the mark and the line end.
    // The field is (80 + 9) / 2 = 44, so 35 spaces go in front and the title starts after 37
    // columns. Text wider than the field gets no padding.
    const int field = (width + static_cast<int>(text.size())) / 2;
    std::string padded(static_cast<size_t>(std::max(field - static_cast<int>(text.size()), 0)), ' ');
    padded += text;
    return printText(padded);
}

void printFailed() {
    CriticalErrorHandler* handler = criticalErrorHandler();
    if (handler == nullptr) {
        messageBox("Printing NOT successful", mfError | mfOkButton);
        return;
    }
    // The device-error dialog says it, with one button that only closes it.
    const ErrorDialogConfiguration saved = handler->getConfiguration();
    handler->setOneButton(errorButtonOk, deviceIgnore);
    handler->showError("\x03Printing NOT successful");
    handler->restoreConfiguration(saved);
}

void print(Dialog& owner, std::span<const std::string> lines) {
    platform::Printer& printer = platform::currentPrinter();
    printer.setJobName(owner.title);
    // One printout is one job: it goes to the spooler as soon as it is done.
    auto endJob = [&printer] {
        printer.endJob();
        printer.setJobName("");
    };
    // Tried before the box opens, so a printer that is not ready leads straight to the error
    // message.
    if (!printText("\r")) {
        endJob();
        printFailed();
        return;
    }
    Dialog* box = openPrintingBox(owner);

    size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    const int indent = (79 - static_cast<int>(longest)) >> 1;

    int onPage = 0;
    for (const std::string& line : lines) {
        Event event;
        // A line a clock tick, with a look for Escape (or a close of the
        // window, which cancels the owner too) in between.
        idleByTick(clockTicks() + 1);
        owner.getEvent(event);
        // Stopping is not a failure: the code after the loop still ejects the page and ends the
        // job.
        if ((event.kind == evKeyboard && event.code == kbEsc) || owner.quitPending()) break;
        const std::string text = printedLine(line, indent);
        // Tested on the original line, because the conversion may have replaced the mark in
        // `text`.
        const bool centred = !line.empty() && line.front() == centringMark;
        if (!(centred ? printCentred(text, pageColumns) : printText(text))) {
            // The job is ended before the error dialog waits for the user, so it is not held open
            // meanwhile.
            endJob();
            printFailed();
            closePrintingBox(box);
            return;
        }
        if (++onPage == printedPageLines) {
            printText("\f");
            onPage = 0;
        }
    }
    printText("\f");
    endJob();
    closePrintingBox(box);
    if (theDesktop != nullptr) theDesktop->drawView();
}

}  // namespace toolkit
