#pragma once
// Where printed bytes go: one job at a time, either to the system spooler
// (`lp`, looked up on PATH and started without a shell, the bytes fed to
// its standard input) or appended to a file. A job starts with its first
// byte and ends when the printer says so. The file gets the printer's own
// bytes; the spooler gets them as text it can print (SpoolerText.h), under
// the job's title.

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace platform {

// How a byte failed to reach the paper.
enum class PrintFault : uint8_t {
    none,
    notResponding,   // no spooler, or it refused the job
    timeOut,         // the spooler did not take the byte in time
    outOfPaper,      // the output file's disk is full
    writeFault,      // the output file could not be written
};

class PrintJob {
public:
    PrintJob() = default;
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    bool active() const { return fd_ >= 0; }

    // Starts a job: to `filePath` when it is not empty, else to lp, which
    // shows `title` in its queue and names a printed file after it.
    PrintFault start(const std::string& filePath, const std::string& title);
    // Hands one byte over, waiting at most `timeOutMs` for the spooler.
    PrintFault put(uint8_t byte, int timeOutMs);
    // Ends the job; true when it went through (lp exited with success).
    bool finish();

    // Whether lp can be found on PATH.
    static bool spoolerAvailable();

private:
    PrintFault startSpooler(const std::string& title);
    PrintFault sendByte(uint8_t byte, int timeOutMs);
    // The spooler has already ended on its own: the job cannot go on.
    bool spoolerGone();

    int fd_ = -1;
    bool spooler_ = false;
    pid_t child_ = -1;
    bool childFailed_ = false;
};

}  // namespace platform
