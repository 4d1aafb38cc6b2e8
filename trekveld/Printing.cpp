#include "trekveld/Printing.h"

#include <array>
#include <string>

#include "platform/Session.h"
#include "platform/clock/Timer.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/printer/Printer.h"
#include "trekveld/CommandReader.h"
#include "trekveld/Commands.h"
#include "trekveld/DeviceErrorHook.h"
#include "trekveld/DeviceErrorTable.h"
#include "trekveld/Dialogs.h"

namespace trek {

namespace {

constexpr std::array<std::string_view, 5> retryLines{"The requested print action", "was interrupted due to ", "", "",
                                                     "Retry printing?"};

constexpr uint8_t testTimeOut = 2;
constexpr uint8_t notReadyBits =
    platform::Printer::stTimeOut | platform::Printer::stIoError | platform::Printer::stOutOfPaper;

bool escapePressed() { return readCommand() == cmEscape; }

// While a write waits for a printer that does not take the byte, Esc gives
// it up at once instead of after the printer's time-out.
class EscapeCancels {
public:
    EscapeCancels() {
        platform::currentPrinter().setCancelCheck([this] {
            seen_ = seen_ || platform::currentKeyboard().isKeyHeld(kbEsc);
            return seen_;
        });
    }
    ~EscapeCancels() { platform::currentPrinter().setCancelCheck({}); }
    EscapeCancels(const EscapeCancels&) = delete;
    EscapeCancels& operator=(const EscapeCancels&) = delete;
    bool seen() const { return seen_; }

private:
    bool seen_ = false;
};

}  // namespace

bool printerReady() {
    platform::Printer& printer = platform::currentPrinter();
    const uint8_t saved = printer.biosTimeOut(0);
    printer.setBiosTimeOut(0, testTimeOut);
    const uint8_t status = printer.biosWrite(0, '\r');
    printer.setBiosTimeOut(0, saved);
    return (status & notReadyBits) == 0;
}

PrintOutcome printText(TextLines text) {
    PrintOutcome outcome;
    auto offerRetry = [&](int error) {
        ++outcome.retriesOffered;
        outcome.lastMessage = std::string(deviceErrorText(error));
        return askRetry(retryLines, deviceErrorText(error));
    };
    while (!printerReady())
        if (!offerRetry(errPrinterNotReady)) return outcome;
    const TextLines lines = linesBeforeMarker(text);
    platform::DosFileSystem& dos = platform::currentDos();
    takeDeviceError();
    openPrintingNotice();
    // Let the notice reach the screen before the first line: the lines go
    // out faster than a refresh, and a device that holds a write up would
    // otherwise leave the pressed Print button on show instead. One clock
    // tick spans several refreshes.
    platform::waitTicks(1);
    bool noticeOpen = true;
    bool cancelled = false;
    EscapeCancels escape;
    for (size_t i = 0; i < lines.size() && !cancelled; ++i) {
        if (escapePressed()) break;
        std::string out(lines[i]);
        out += "\r\n";
        if (i + 1 == lines.size()) out += '\f';
        // A byte at a time: the device-error hook answers ignore, which
        // drops the byte that failed, so a retry must write that very byte
        // again or the printout loses it.
        for (size_t at = 0; at < out.size();) {
            size_t written = 0;
            dos.write(platform::DosFileSystem::stdPrn, &out[at], 1, written);
            const int error = takeDeviceError();
            if (error == 0) {
                ++at;
                continue;
            }
            if (escape.seen() || platform::quitRequested()) {
                // Let go of Esc here, in the printing box, so that it does
                // not close the viewer as well.
                escapePressed();
                cancelled = true;
                break;
            }
            closePrintingNotice();
            noticeOpen = false;
            if (!offerRetry(error)) {
                cancelled = true;
                break;
            }
            openPrintingNotice();
            noticeOpen = true;
        }
        if (!cancelled) ++outcome.linesSent;
    }
    outcome.finished = outcome.linesSent == static_cast<int>(lines.size());
    if (noticeOpen) closePrintingNotice();
    platform::currentPrinter().endJob();
    return outcome;
}

}  // namespace trek
