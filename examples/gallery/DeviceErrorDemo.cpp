/*
 * Makes DOS file and printer calls meet a planted device fault and writes how each ended into a
 * text view. The demos share one path: plant the fault on the current DOS file system, make the
 * call under test, clear the faults, then report. The faults sit in a file system object that the
 * demos share, so the clearing keeps one demo's unused refusals from reaching later calls. A
 * failure's text joins the error of the call with the device code taken from the critical error
 * handler, if there is one.
 */
#include "examples/gallery/DeviceErrorDemo.h"

#include <cerrno>
#include <string>

#include "platform/Session.h"
#include "platform/dos/DosFileSystem.h"
#include "toolkit/controls/CriticalErrorHandler.h"
#include "toolkit/controls/TextView.h"

namespace gallery {

namespace {

using platform::DosCall;
using platform::DosError;

// Attempts the printer refuses: more than anyone retries.
constexpr int printerRefusals = 1000;

void report(toolkit::TextView* answer, const std::string& text) {
    if (answer == nullptr) return;
    answer->setText("\x03" + text);
    answer->drawView();
}

// "Failed: error 21, device 2": the DOS error the call returned and the
// device-error code the dialog kept.
std::string failure(const char* what, DosError e) {
    std::string out = std::string(what) + ": error " + std::to_string(platform::code(e));
    if (toolkit::CriticalErrorHandler* h = toolkit::criticalErrorHandler())
        out += ", device " + std::to_string(h->takeLastError());
    return out;
}

}  // namespace

void listWithDriveNotReady(toolkit::TextView* answer) {
    platform::DosFileSystem& dos = platform::currentDos();
    dos.injectFault(DosCall::findFirst, 1, {ENOMEDIUM, 2});
    platform::FindData f;
    int count = 0;
    DosError e = dos.findFirst("*.*", platform::attrDirectory, f);
    // Starts from findFirst's own result, so the first entry is counted too: with three entries
    // the third findNext ends the loop at 3. A failed findFirst leaves the count at 0.
    for (DosError next = e; next == DosError::none; next = dos.findNext(f)) ++count;
    dos.clearFaults();
    report(answer, e == DosError::none ? "Listed " + std::to_string(count) + " entries" : failure("Not listed", e));
}

void readWithReadFault(toolkit::TextView* answer) {
    platform::DosFileSystem& dos = platform::currentDos();
    platform::FindData f;
    if (dos.findFirst("*.*", platform::attrNormal, f) != DosError::none) {
        report(answer, "No file here to read");
        return;
    }
    uint16_t handle = 0;
    if (dos.open(f.name, platform::OpenMode::read, handle) != DosError::none) {
        report(answer, "Could not open " + f.name);
        return;
    }
    // Planted only once the file is open, so the early returns above leave no fault behind.
    dos.injectFault(DosCall::read, 1, {EIO, 1});
    char bytes[16];
    size_t got = 0;
    const DosError e = dos.read(handle, bytes, sizeof bytes, got);
    dos.clearFaults();
    dos.close(handle);
    report(answer,
           e == DosError::none ? "Read " + std::to_string(got) + " bytes of " + f.name : failure("Not read", e));
}

void printWithPrinterNotReady(toolkit::TextView* answer) {
    platform::DosFileSystem& dos = platform::currentDos();
    uint16_t handle = 0;
    if (dos.open("PRN", platform::OpenMode::write, handle) != DosError::none) {
        report(answer, "No printer device");
        return;
    }
    dos.injectFault(DosCall::printerWrite, 1, {ETIMEDOUT, printerRefusals});
    const std::string line = "A line from the toolkit gallery\r\n";
    size_t written = 0;
    const DosError e = dos.write(handle, line.data(), line.size(), written);
    dos.clearFaults();
    // The handle is closed whether the write succeeded or failed, and after the faults are
    // cleared.
    dos.close(handle);
    report(answer, e == DosError::none ? "Printed" : failure("Nothing printed", e));
}

}  // namespace gallery
