#pragma once
// The printer on the first parallel port, in its two faces: the DOS
// standard printer device (a failed write raises the DOS critical error,
// locus 4, through the program's handler) and the BIOS printer service
// (status bytes, no critical errors).
//
// Output goes, job by job, to the system spooler: `lp`, found on PATH and
// started without a shell, is started with the first byte of a job and fed
// the bytes on its standard input. A job ends when the printer has been
// idle for 3 seconds (seen at the machine's pump) or at endJob().
// Each spooler job carries a title: the program's name, and the name of
// what it prints when the program has given one (setJobName).
// Setting the environment variable LPT1 to a file path sends the output to
// that file instead, appended; tests read what was printed from there. It
// is looked at when a job starts.
//
// A missing lp, or an lp that refuses the job, is a printer that does not
// respond: the BIOS status shows time-out and I/O error, a DOS write raises
// "not ready" with the extended code 21. A full disk under the LPT1 file is
// "out of paper" (28), any other failure to write it a write fault (29).
//
// The BIOS time-out of each port is kept; for port 0 it is how many
// seconds a write waits for a spooler that does not take the byte. Nothing
// blocks meanwhile: the wait goes through the machine in short slices, so
// input and the screen stay alive, a program ending (its quit request)
// gives the byte up at once, and so does the program's own cancel check
// (the Esc of a printing box).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dos/DosFileSystem.h"
#include "platform/printer/PrintJob.h"

namespace platform {

class Printer : public DosCharacterDevice {
public:
    // BIOS printer status bits.
    static constexpr uint8_t stTimeOut = 0x01;
    static constexpr uint8_t stIoError = 0x08;
    static constexpr uint8_t stSelected = 0x10;
    static constexpr uint8_t stOutOfPaper = 0x20;
    static constexpr uint8_t stAcknowledge = 0x40;
    static constexpr uint8_t stNotBusy = 0x80;
    // What the BIOS set up for every port at start.
    static constexpr uint8_t defaultTimeOut = 20;

    explicit Printer(DosFileSystem& dos);
    ~Printer() override;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // BIOS printer service; ports 0..3, only port 0 has a printer.
    uint8_t biosWrite(int port, uint8_t character);
    uint8_t biosStatus(int port);
    uint8_t biosInitialise(int port);
    uint8_t biosTimeOut(int port) const;
    void setBiosTimeOut(int port, uint8_t value);

    // The DOS standard printer device (PRN, LPT1, handle 4).
    DosError writeDevice(const uint8_t* data, size_t size, size_t& written) override;

    // How a write and a job's end wait: the machine's clock, and a wait
    // until a moment of it that pumps the machine; the wait answers false
    // when the program is ending. Without them the printer sleeps on its
    // own (a printer without a machine, in tests).
    struct Waits {
        std::function<uint64_t()> nowUs;
        std::function<bool(uint64_t untilUs)> until;
    };
    void setWaits(Waits waits) { waits_ = std::move(waits); }
    // Asked while a write waits; true gives the byte up at once, as a
    // time-out. Empty for none.
    void setCancelCheck(std::function<bool()> cancelled) { cancelled_ = std::move(cancelled); }

    // A pump point: ends a job that has been idle long enough.
    void pump(uint64_t nowUs);
    // Ends the job now (the program is done printing or ending).
    void endJob();
    // Names what the program prints from now on ("Tessellarix Help", in
    // code page 437); empty names only the program. Jobs already running
    // keep their title.
    void setJobName(std::string_view name);
    // "rebus - Tessellarix Help", in UTF-8.
    std::string jobTitle() const;

    // Whether the last job that ended was refused by the spooler.
    bool lastJobFailed() const { return lastJobFailed_; }

private:
    PrintFault output(uint8_t byte);
    PrintFault awaitRoomAndPut(uint8_t byte);
    uint64_t nowUs() const;
    // One slice of a wait, ending by `untilUs` at the latest; false when the
    // wait is to give up.
    bool pause(uint64_t untilUs);
    void finishJob(bool wait);
    static uint8_t statusFor(PrintFault fault);

    DosFileSystem& dos_;
    PrintJob job_;
    PrintFault lastFault_ = PrintFault::none;
    bool lastJobFailed_ = false;
    bool activity_ = false;  // bytes since the last pump
    bool writing_ = false;   // inside a write's wait: the job stays open
    Waits waits_;
    std::function<bool()> cancelled_;
    uint64_t lastActivityUs_ = 0;
    std::array<uint8_t, 4> timeOuts_;
    std::string jobName_;
};

}  // namespace platform
