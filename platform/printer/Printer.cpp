/*
 * Turns single bytes into a running print job and reports failures in two ways. BIOS writes and
 * device writes both end in output(), which opens the job at the first byte and leaves its result
 * in lastFault_, where a later status query finds it. A full spooler leads into a sliced wait that
 * may pump the machine, so pump() can run while a write is still under way. Both pump() and
 * endJob() close the job through finishJob().
 */
#include "platform/printer/Printer.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/ScopedFlag.h"

#include "platform/dos/FaultInjector.h"
#include "platform/text/Cp437.h"

namespace platform {

namespace {

constexpr uint64_t jobIdleUs = 3'000'000;
constexpr uint64_t timeOutUnitUs = 1'000'000;
// Short enough that Esc and a quit are seen at once, long enough that a
// stalled spooler costs no CPU.
constexpr uint64_t waitSliceUs = 5'000;
constexpr int pumpFinishWaitMs = 200;

bool validPort(int port) { return port >= 0 && port < 4; }

PrintFault faultFromErrno(int hostErrno) {
    switch (hostErrno) {
        case ENOSPC:
            return PrintFault::outOfPaper;
        case ETIMEDOUT:
            return PrintFault::timeOut;
        case EIO:
            return PrintFault::writeFault;
        default:
            return PrintFault::notResponding;
    }
}

// A time-out and a printer that does not respond both take the default branch, so the program's
// handler sees the same "not ready" for either.
CriticalError criticalFor(PrintFault fault) {
    CriticalError ce;
    ce.isDisk = false;
    ce.drive = 0;
    ce.locus = static_cast<uint8_t>(ErrorLocus::serialDevice);
    switch (fault) {
        case PrintFault::outOfPaper:
            ce.code = static_cast<uint8_t>(CriticalCode::outOfPaper);
            ce.extendedCode = code(DosError::outOfPaper);
            break;
        case PrintFault::writeFault:
            ce.code = static_cast<uint8_t>(CriticalCode::writeFault);
            ce.extendedCode = code(DosError::writeFault);
            break;
        default:
            ce.code = static_cast<uint8_t>(CriticalCode::driveNotReady);
            ce.extendedCode = code(DosError::notReady);
            break;
    }
    return ce;
}

}  // namespace

Printer::Printer(DosFileSystem& dos) : dos_(dos) {
    timeOuts_.fill(defaultTimeOut);
    dos_.attachPrinter(this);
}

// The job ends first, while waits_ is still usable; whatever its callbacks refer to must therefore
// outlive the printer.
Printer::~Printer() {
    endJob();
    dos_.attachPrinter(nullptr);
}

// Success gives 0x10 | 0x80 = 0x90, and a printer that does not respond 0x01 | 0x08 = 0x09.
uint8_t Printer::statusFor(PrintFault fault) {
    switch (fault) {
        case PrintFault::none:
            return stSelected | stNotBusy;
        case PrintFault::timeOut:
            return stTimeOut;
        case PrintFault::outOfPaper:
            return stOutOfPaper | stIoError;
        case PrintFault::writeFault:
            return stIoError;
        case PrintFault::notResponding:
            break;
    }
    return stTimeOut | stIoError;
}

PrintFault Printer::output(uint8_t byte) {
    activity_ = true;
    if (!job_.active()) {
        const char* file = std::getenv("LPT1");
        lastFault_ = job_.start(file ? file : "", jobTitle());
        if (lastFault_ != PrintFault::none) return lastFault_;
    }
    lastFault_ = job_.put(byte);
    if (lastFault_ == PrintFault::timeOut) lastFault_ = awaitRoomAndPut(byte);
    return lastFault_;
}

PrintFault Printer::awaitRoomAndPut(uint8_t byte) {
    // The wait below may pump the machine; this flag keeps pump() from ending the job as idle
    // while the byte is still pending.
    ScopedFlag writing(writing_);
    // The default of 20 gives 20,000,000 microseconds. With 0 the first check already reaches the
    // deadline, so the byte gets no second try.
    const uint64_t deadline = nowUs() + timeOuts_[0] * timeOutUnitUs;
    for (;;) {
        if (cancelled_ && cancelled_()) return PrintFault::timeOut;
        const uint64_t now = nowUs();
        if (now >= deadline || !pause(std::min(deadline, now + waitSliceUs))) return PrintFault::timeOut;
        const PrintFault fault = job_.put(byte);
        if (fault != PrintFault::timeOut) return fault;
    }
}

uint64_t Printer::nowUs() const {
    if (waits_.nowUs) return waits_.nowUs();
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

bool Printer::pause(uint64_t untilUs) {
    if (waits_.until) return waits_.until(untilUs);
    const uint64_t now = nowUs();
    if (untilUs <= now) return true;
    // Rounds up to whole milliseconds: 1 microsecond left becomes 1 ms, where rounding down would
    // give 0 and a busy loop.
    const int ms = static_cast<int>((untilUs - now + 999) / 1000);
    if (job_.active())
        job_.awaitRoom(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return true;
}

uint8_t Printer::biosWrite(int port, uint8_t character) {
    if (port != 0) return statusFor(PrintFault::notResponding);
    return statusFor(output(character));
}

uint8_t Printer::biosStatus(int port) {
    if (port != 0) return statusFor(PrintFault::notResponding);
    // A fault stays on show until another byte is output or the port is initialised.
    if (lastFault_ != PrintFault::none) return statusFor(lastFault_);
    // Nothing failed yet, but nothing could be printed either.
    const char* file = std::getenv("LPT1");
    if (!job_.active() && !(file && *file) && !PrintJob::spoolerAvailable()) {
        return statusFor(PrintFault::notResponding);
    }
    return statusFor(PrintFault::none);
}

// Only forgets the last fault; an open job stays open, and the status is then worked out afresh.
uint8_t Printer::biosInitialise(int port) {
    if (port == 0) lastFault_ = PrintFault::none;
    return biosStatus(port);
}

uint8_t Printer::biosTimeOut(int port) const { return validPort(port) ? timeOuts_[static_cast<size_t>(port)] : 0; }

void Printer::setBiosTimeOut(int port, uint8_t value) {
    if (validPort(port)) timeOuts_[static_cast<size_t>(port)] = value;
}

DosError Printer::writeDevice(const uint8_t* data, size_t size, size_t& written) {
    written = 0;
    InjectedFault injected = dos_.faults().begin(DosCall::printerWrite);
    while (written < size) {
        int hostErrno = 0;
        const PrintFault fault =
            FaultInjector::failAttempt(injected, hostErrno) ? faultFromErrno(hostErrno) : output(data[written]);
        if (fault == PrintFault::none) {
            ++written;
            continue;
        }
        // An injected fault bypasses output(), so it is recorded here for biosStatus() too.
        lastFault_ = fault;
        const CriticalError ce = criticalFor(fault);
        const int answer = dos_.raiseCriticalError(ce);
        // `written` has not moved, so the same byte is tried again.
        if (answer == answerRetry) continue;
        if (answer == answerIgnore) {
            ++written;  // the byte is lost, as on DOS
            continue;
        }
        // Any other answer ends the write; if the second of three bytes fails, `written` is 1.
        return static_cast<DosError>(ce.extendedCode);
    }
    return DosError::none;
}

void Printer::setJobName(std::string_view name) { jobName_.assign(name); }

std::string Printer::jobTitle() const {
    std::string title = program_invocation_short_name;
    if (jobName_.empty()) return title;
    title += " - ";
    for (const char c : jobName_) {
        // Where char is signed, a code page 437 byte from 0x80 up would be negative and fail the
        // test below without this cast.
        const auto code = static_cast<uint8_t>(c);
        if (code >= 0x20) appendUtf8(title, unicodeForCp437(code));
    }
    return title;
}

void Printer::pump(uint64_t nowUs) {
    if (activity_) {
        activity_ = false;
        // The idle time runs from the first pump after a byte, on the caller's clock: activity
        // seen at 10,000,000 lets the job end from 13,000,000 on.
        lastActivityUs_ = nowUs;
        return;
    }
    if (job_.active() && !writing_ && nowUs - lastActivityUs_ >= jobIdleUs) finishJob(false);
}

void Printer::endJob() { finishJob(true); }

void Printer::finishJob(bool wait) {
    activity_ = false;
    if (!job_.active()) return;
    // Closing comes before the wait because lp needs the end of its input to submit the job. It
    // also makes the job inactive, so a nested finishJob() from the pump returns at once.
    job_.closeOutput();
    if (wait) {
        const uint64_t deadline = nowUs() + PrintJob::finishWaitMs * uint64_t{1000};
        while (job_.spoolerRunning()) {
            const uint64_t now = nowUs();
            if (now >= deadline || !pause(std::min(deadline, now + waitSliceUs))) break;
        }
    }
    // Inside the machine's pump a wait cannot pump: lp gets a moment to
    // answer, and after that it is left to finish on its own.
    lastJobFailed_ = !job_.finish(wait ? 0 : pumpFinishWaitMs);
    if (lastJobFailed_) lastFault_ = PrintFault::notResponding;
}

}  // namespace platform
