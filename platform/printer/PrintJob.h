#pragma once
// Where printed bytes go: one job at a time, either to the system spooler
// (`lp`, looked up on PATH and started without a shell, the bytes fed to
// its standard input) or appended to a file. A job starts with its first
// byte and ends when the printer says so. The file gets the printer's own
// bytes; the spooler gets them as text it can print (SpoolerText.h), under
// the job's title.

#include <sys/types.h>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// How a byte failed to reach the paper.
enum class PrintFault : uint8_t {
    none,
    notResponding,  // no spooler, or it refused the job
    timeOut,        // the spooler did not take the byte in time
    outOfPaper,     // the output file's disk is full
    writeFault,     // the output file could not be written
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
    // Hands one byte over without waiting: timeOut when the spooler or the
    // reader of the file has no room for it yet.
    PrintFault put(uint8_t byte);
    // Waits at most `timeOutMs` for room for the next byte; false when
    // there is none yet.
    bool awaitRoom(int timeOutMs);
    // Ends the output: lp takes that as the end of the job.
    void closeOutput();
    // Whether lp is still at work on the job.
    bool spoolerRunning();
    // Ends the job, waiting at most `waitMs` for lp to answer; true when it
    // went through (lp exited with success) or is still at it.
    bool finish(int waitMs);
    // lp submits the job once its input ends; a spooler that takes longer
    // is left to finish on its own rather than holding up the program.
    static constexpr int finishWaitMs = 10000;

    // Whether lp can be found on PATH.
    static bool spoolerAvailable();

private:
    PrintFault startSpooler(const std::string& title);
    // Sends what it can of the bytes without waiting; `sent` says how many.
    PrintFault sendSome(const char* data, size_t size, size_t& sent);
    // The spooler has already ended on its own: the job cannot go on.
    bool spoolerGone();
    void reapLingering();

    int fd_ = -1;
    // The rest of a character whose spooler form was taken only in part.
    std::string unsent_;
    bool spooler_ = false;
    pid_t child_ = -1;
    bool childFailed_ = false;
    std::vector<pid_t> lingering_;  // spoolers of ended jobs still at work
};

}  // namespace platform
