// The built programs, started as a session starts them (SDL's dummy video
// driver stands in for the display), asked to stop by SIGTERM, SIGINT or
// SIGHUP: each ends through its own exit path, with the status of its own
// (not killed by the signal). The signal is sent once the program has taken
// the three signals for its own, as the kernel tells, and not after a guess
// at how long a start takes; how soon each program ends, in every scene, is
// measured in-process on the headless host's clock, where load cannot move
// it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {

// Whether the process catches SIGTERM, SIGINT and SIGHUP (the SigCgt mask
// of /proc/PID/status).
bool catchesStopSignals(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        auto caught = [&](int signal) { return (mask >> (signal - 1)) & 1u; };
        return caught(SIGTERM) && caught(SIGINT) && caught(SIGHUP);
    }
    return false;
}

struct Program {
    const char* name;
    std::vector<std::string> args;
};

class StopSignalBinary : public ::testing::TestWithParam<std::tuple<Program, int>> {};

TEST_P(StopSignalBinary, endsThroughItsOwnExitPath) {
    const auto& [program, signal] = GetParam();
    const char* dir = std::getenv("PROJECT_BINARY_DIR");
    ASSERT_NE(dir, nullptr);
    const std::string work = ::testing::TempDir() + "stop_" + program.name + "_" + std::to_string(::getpid());
    std::filesystem::create_directories(work);
    std::vector<std::string> argv{std::string(dir) + "/bin/" + program.name};
    argv.insert(argv.end(), program.args.begin(), program.args.end());
    realwindow::ChildProcess child;
    ASSERT_TRUE(child.start(argv,
                            {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "FLAGORA_INI=" + work + "/control.ini",
                             "LPT1=" + work + "/lpt1"},
                            work + "/out.log", work));
    // Up to a minute for a start under the sanitizers on a busy machine.
    for (int i = 0; i < 6000 && child.running() && !catchesStopSignals(child.pid()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(child.running()) << "it ended before the signal";
    ASSERT_TRUE(catchesStopSignals(child.pid())) << "it never took the stop signals";
    // Into its first screen, most likely; the outcome must be the same
    // either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(::kill(child.pid(), signal), 0);
    EXPECT_GE(child.wait(60'000), 0) << "killed by the signal, or not ended at all";
    std::filesystem::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Programs, StopSignalBinary,
                         ::testing::Combine(::testing::Values(Program{"trekveld", {}}, Program{"rebus", {}},
                                                              Program{"flagora", {"/s"}}, Program{"flagora", {"/c"}}),
                                            ::testing::Values(SIGTERM, SIGINT, SIGHUP)),
                         [](const ::testing::TestParamInfo<std::tuple<Program, int>>& param) {
                             const Program& program = std::get<0>(param.param);
                             const int signal = std::get<1>(param.param);
                             std::string name = program.name;
                             for (const std::string& a : program.args) name += "_" + a.substr(1);
                             return name + (signal == SIGTERM ? "_TERM" : signal == SIGINT ? "_INT" : "_HUP");
                         });

}  // namespace
