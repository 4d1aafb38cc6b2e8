#include "platform/printer/PrintJob.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/printer/SpoolerText.h"

extern char** environ;

namespace platform {

namespace {

// A spooler that cannot take the job (no printer configured, no server)
// says so at once; this long it may take to tell.
constexpr int startProbeMs = 200;
constexpr int probeStepMs = 5;

std::string findOnPath(const std::string& name) {
    const char* env = std::getenv("PATH");
    const std::string path = env ? env : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + name;
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

void sleepMs(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

}  // namespace

PrintJob::~PrintJob() { finish(finishWaitMs); }

bool PrintJob::spoolerAvailable() { return !findOnPath("lp").empty(); }

PrintFault PrintJob::start(const std::string& filePath, const std::string& title) {
    if (active()) return PrintFault::none;
    unsent_.clear();
    if (filePath.empty()) return startSpooler(title);
    spooler_ = false;
    // Without blocking: a FIFO that nobody reads is a printer that is off,
    // not a program that hangs in open.
    fd_ = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    return fd_ < 0 ? PrintFault::notResponding : PrintFault::none;
}

PrintFault PrintJob::startSpooler(const std::string& title) {
    const std::string lp = findOnPath("lp");
    if (lp.empty()) return PrintFault::notResponding;
    // A socket rather than a pipe: a spooler that went away then shows as
    // a failed send (MSG_NOSIGNAL) instead of a SIGPIPE to the program.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return PrintFault::notResponding;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    // lp announces the request id on its output and its complaints ("No
    // default destination") on its error output; neither is the program's,
    // which tells the user of a failed job in its own printer error.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char name[] = "lp";
    char titleSwitch[] = "-t";
    std::string titleArgument = title;
    std::vector<char*> argv = {name};
    if (!title.empty()) argv.insert(argv.end(), {titleSwitch, titleArgument.data()});
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, lp.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (rc != 0) {
        ::close(ends[0]);
        return PrintFault::notResponding;
    }
    fd_ = ends[0];
    spooler_ = true;
    child_ = pid;
    childFailed_ = false;
    for (int waited = 0; waited < startProbeMs; waited += probeStepMs) {
        if (spoolerGone()) {
            finish(0);
            return PrintFault::notResponding;
        }
        sleepMs(probeStepMs);
    }
    return PrintFault::none;
}

bool PrintJob::spoolerGone() {
    if (child_ < 0) return false;
    int status = 0;
    const pid_t r = waitpid(child_, &status, WNOHANG);
    if (r == 0) return false;
    childFailed_ = r < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    child_ = -1;
    return true;
}

PrintFault PrintJob::sendSome(const char* data, size_t size, size_t& sent) {
    sent = 0;
    while (sent < size) {
        const ssize_t n = spooler_ ? send(fd_, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT)
                                   : ::write(fd_, data + sent, size - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return PrintFault::timeOut;
        if (spooler_) {
            finish(0);
            return PrintFault::notResponding;
        }
        return (n < 0 && (errno == ENOSPC || errno == EDQUOT)) ? PrintFault::outOfPaper : PrintFault::writeFault;
    }
    return PrintFault::none;
}

PrintFault PrintJob::put(uint8_t byte) {
    if (!active()) return PrintFault::notResponding;
    if (spooler_ && spoolerGone()) {
        finish(0);
        return PrintFault::notResponding;
    }
    // What is left of the last character goes first; until it has gone,
    // this byte is not taken.
    if (!unsent_.empty()) {
        size_t sent = 0;
        const PrintFault fault = sendSome(unsent_.data(), unsent_.size(), sent);
        unsent_.erase(0, sent);
        if (fault != PrintFault::none) return fault;
    }
    std::string form;
    if (spooler_)
        appendSpoolerText(form, byte);
    else
        form.assign(1, static_cast<char>(byte));
    size_t sent = 0;
    const PrintFault fault = sendSome(form.data(), form.size(), sent);
    if (sent == 0 && !form.empty()) return fault;
    // A character the spooler took in part is taken: its rest follows.
    if (active()) unsent_.assign(form, sent);
    return PrintFault::none;
}

bool PrintJob::awaitRoom(int timeOutMs) {
    if (!active()) return false;
    pollfd p{fd_, POLLOUT, 0};
    return poll(&p, 1, timeOutMs) > 0;
}

bool PrintJob::spoolerRunning() { return child_ >= 0 && !spoolerGone(); }

void PrintJob::closeOutput() {
    if (fd_ >= 0 && !unsent_.empty() && awaitRoom(finishWaitMs)) {
        size_t sent = 0;
        sendSome(unsent_.data(), unsent_.size(), sent);
    }
    unsent_.clear();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool PrintJob::finish(int waitMs) {
    closeOutput();
    for (int waited = 0; child_ >= 0 && waited < waitMs; waited += probeStepMs) {
        if (spoolerGone()) break;
        sleepMs(probeStepMs);
    }
    if (child_ >= 0 && !spoolerGone()) {
        // Left to finish on its own; reaped once it has.
        lingering_.push_back(child_);
        child_ = -1;
    }
    reapLingering();
    const bool ok = !childFailed_;
    childFailed_ = false;
    return ok;
}

void PrintJob::reapLingering() {
    std::erase_if(lingering_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace platform
