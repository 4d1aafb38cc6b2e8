/*
 * Programs are started by fork and execve, and their end is found by polling. start stores the new
 * pid, running collects the exit status without blocking, and wait and kill both go through
 * running and share the status it keeps. runProgram takes one such child through its whole life,
 * with its output in a temporary file.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace realwindow {

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return "";
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

namespace {

std::vector<std::string> mergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    for (const std::string& change : changes) {
        const size_t eq = change.find('=');
        const std::string name = change.substr(0, eq);
        for (size_t i = 0; i < env.size();) {
            // The '=' is part of the comparison, so a change to PATH leaves a variable such as
            // PATHEXT alone.
            if (env[i].compare(0, name.size() + 1, name + "=") == 0) {
                env.erase(env.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        if (eq != std::string::npos) env.push_back(change);
    }
    return env;
}

// The result points into the strings given, so they must outlive it and stay unchanged until
// execve, which needs the closing null to find the end.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

ChildProcess::~ChildProcess() { kill(); }

bool ChildProcess::start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::string& outPath, const std::string& workDir, int keepFd) {
    if (argv.empty()) return false;
    std::vector<std::string> args = argv;
    std::vector<std::string> envStrings = mergedEnvironment(env);
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(envStrings);
    // The lookup uses this process's PATH, even when env gives the child another.
    const std::string program = argv[0].find('/') == std::string::npos ? findOnPath(argv[0]) : argv[0];
    if (program.empty()) return false;
    // Everything the child needs is prepared before the fork: after it only
    // async-signal-safe calls are allowed.
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // After this step a relative outPath, or a relative program path with a slash, is resolved
        // from workDir. A failure here or in execve shows only as exit code 126 or 127, since
        // start has already returned true.
        if (!workDir.empty() && ::chdir(workDir.c_str()) != 0) ::_exit(126);
        if (!outPath.empty()) {
            const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
                if (fd > 2) ::close(fd);
            }
        }
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, 0);
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != keepFd) ::close(fd);
        }
        ::execve(program.c_str(), argp.data(), envp.data());
        ::_exit(127);
    }
    pid_ = pid;
    reaped_ = false;
    return true;
}

bool ChildProcess::running() {
    // Once reaped, the pid may be given to another process, so it is neither waited for nor
    // signalled again.
    if (pid_ < 0 || reaped_) return false;
    const pid_t r = ::waitpid(pid_, &status_, WNOHANG);
    if (r == pid_) reaped_ = true;
    return !reaped_;
}

int ChildProcess::wait(int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (running()) {
        if (std::chrono::steady_clock::now() >= until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child that was never started also counts as not running, and its initial status_ of 0
    // would read as a successful exit.
    if (pid_ < 0) return -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void ChildProcess::kill() {
    if (!running()) return;
    ::kill(pid_, SIGTERM);
    // wait also gives -1 for a child that SIGTERM ended, so running is asked again before SIGKILL
    // is sent.
    if (wait(2000) == -1 && running()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
        reaped_ = true;
    }
}

int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env, int timeoutMs,
               std::string* output) {
    char path[] = "/tmp/realwindow-out-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) return -1;
    ::close(fd);
    int code = -1;
    {
        // The inner scope makes the destructor end a timed-out child before its output is read and
        // the file removed.
        ChildProcess child;
        if (child.start(argv, env, path)) code = child.wait(timeoutMs);
    }
    if (output != nullptr) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        *output = text.str();
    }
    ::unlink(path);
    return code;
}

}  // namespace realwindow
