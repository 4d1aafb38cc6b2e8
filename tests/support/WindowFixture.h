#pragma once
// What every test of a built program in a real window starts from: the
// tools and the program checked (a missing one fails the test, naming
// its package), a work folder of its own, a virtual X server, the program
// started on it with its output kept, and xdotool to find and drive its
// window. Everything is ended and removed after the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/VirtualDisplay.h"

namespace realwindow {

// The variable's value, or `fallback` when it is unset or empty.
std::string envOr(const char* name, const std::string& fallback);
// The whole file, or "" when it cannot be read.
std::string readFile(const std::string& path);
// The Debian package that provides the program `tool` (the name itself when unknown).
std::string debianPackageOf(const std::string& tool);

struct WindowNeeds {
    std::vector<std::string> tools;  // programs that must be on PATH
    std::string toolsNote;           // said after "<tool> is not installed; "
    std::string program;             // below the build folder ("bin/gallery"), or an absolute path
    std::string programTitle;        // said before " is not built: <path>"
    std::string workPrefix;          // the work folder is /tmp/<workPrefix>-XXXXXX
    std::string screen;              // started at once ("1600x1200x24"), or "" for startDisplay later
};

class WindowFixture : public ::testing::Test {
protected:
    // For SetUp: fails when a tool or the program is missing, else makes
    // the work folder and starts the display when `needs.screen` says so.
    void prepare(const WindowNeeds& needs);
    void TearDown() override;

    // A new display (the one before it ended) with the server `options`.
    void startDisplay(const std::string& screen, const std::vector<std::string>& options = {});
    // The program with `args` on the display, in the work folder, its
    // output to `logName` there. `extraEnv` is applied after the display's
    // environment and the leak suppressions, in order.
    bool startProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                      const std::string& logName);
    // What the program has written so far.
    std::string log() const;
    bool xdotool(std::vector<std::string> args, std::string* output = nullptr);
    // The visible window titled exactly `title`, waited for; "" when none came.
    std::string findWindow(const std::string& title);

    VirtualDisplay display;
    ChildProcess program;
    std::string workDir;

private:
    std::string programPath_;
    std::string logPath_;
};

}  // namespace realwindow
