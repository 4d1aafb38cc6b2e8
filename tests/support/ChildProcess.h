#pragma once
// Programs the real-window tests start: the X server, the demo, xdotool and
// ImageMagick. Started without a shell, with a chosen environment, their
// output kept in files, and never waited for without a time limit.

#include <sys/types.h>
#include <string>
#include <vector>

namespace realwindow {

// Where a program of that name is on PATH, or "" when it is not.
std::string findOnPath(const std::string& name);

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();  // kills a child still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // `env` entries "NAME=value" replace or add to this process's
    // environment; an entry "NAME" alone removes the variable. stdout and
    // stderr go to `outPath` (appended to) when given. `keepFd` stays open
    // in the child.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
               const std::string& outPath = "", const std::string& workDir = "", int keepFd = -1);
    bool running();
    // The exit code, or -1 when it did not end in time (it is then left
    // running) or ended by a signal.
    int wait(int timeoutMs);
    void kill();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool reaped_ = false;
};

// Runs a program to its end and returns its exit code (-1 on time-out);
// `output` receives what it wrote to stdout.
int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env, int timeoutMs,
               std::string* output = nullptr);

}  // namespace realwindow
