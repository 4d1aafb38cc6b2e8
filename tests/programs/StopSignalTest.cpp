// The built programs, started as a session starts them (SDL's dummy video
// driver stands in for the display), asked to stop by SIGTERM, SIGINT or
// SIGHUP: each ends through its own exit path within a second, with the
// status of its own (not killed by the signal).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {

struct Program {
    const char* name;
    std::vector<std::string> args;
};

class StopSignalBinary : public ::testing::TestWithParam<std::tuple<Program, int>> {};

TEST_P(StopSignalBinary, endsByItselfWithinASecond) {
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
    // Well into its first screen.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(child.running()) << "it ended before the signal";
    ASSERT_EQ(::kill(child.pid(), signal), 0);
    EXPECT_GE(child.wait(1000), 0) << "killed by the signal, or not ended within a second";
    std::filesystem::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Programs, StopSignalBinary,
                         ::testing::Combine(::testing::Values(Program{"trekveld", {}}, Program{"flagora", {"/s"}},
                                                              Program{"flagora", {"/c"}}),
                                            ::testing::Values(SIGTERM, SIGINT, SIGHUP)),
                         [](const ::testing::TestParamInfo<std::tuple<Program, int>>& param) {
                             const Program& program = std::get<0>(param.param);
                             const int signal = std::get<1>(param.param);
                             std::string name = program.name;
                             for (const std::string& a : program.args) name += "_" + a.substr(1);
                             return name + (signal == SIGTERM ? "_TERM" : signal == SIGINT ? "_INT" : "_HUP");
                         });

}  // namespace
