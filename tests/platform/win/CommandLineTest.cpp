#include <gtest/gtest.h>

#include "platform/win/ScreenSaver.h"

namespace win::scrnsave {
namespace {

struct ArgsCase {
    std::vector<std::string> args;
    const char* environment;
    RunMode mode;
    uint64_t windowId;
};

class CommandLineModes : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(CommandLineModes, AreReadAsTheLibraryDid) {
    const ArgsCase& c = GetParam();
    const CommandLine cl = parseCommandLine(c.args, c.environment);
    EXPECT_EQ(cl.mode, c.mode);
    EXPECT_EQ(cl.windowId, c.windowId);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineModes,
    ::testing::Values(ArgsCase{{"/s"}, nullptr, RunMode::run, 0}, ArgsCase{{"/S"}, nullptr, RunMode::run, 0},
                      ArgsCase{{"-s"}, nullptr, RunMode::run, 0},
                      ArgsCase{{"/c"}, nullptr, RunMode::configureOwned, 0},
                      ArgsCase{{"-c"}, nullptr, RunMode::configureOwned, 0},
                      ArgsCase{{"c"}, nullptr, RunMode::configureOwned, 0},
                      ArgsCase{{"/c:1234"}, nullptr, RunMode::configureOwned, 0},
                      ArgsCase{{}, nullptr, RunMode::configure, 0},
                      ArgsCase{{"/a"}, nullptr, RunMode::configure, 0},
                      ArgsCase{{"/save"}, nullptr, RunMode::configure, 0},
                      ArgsCase{{"-root"}, nullptr, RunMode::embedded, 0},
                      ArgsCase{{"-window-id", "0x1a00005"}, nullptr, RunMode::embedded, 0x1a00005},
                      ArgsCase{{"--fps", "-window-id", "4242"}, nullptr, RunMode::embedded, 4242},
                      ArgsCase{{"-window-id", "junk"}, nullptr, RunMode::configure, 0},
                      ArgsCase{{}, "0x600001", RunMode::embedded, 0x600001},
                      ArgsCase{{}, "not a window", RunMode::configure, 0},
                      ArgsCase{{"/s"}, "0x600001", RunMode::run, 0}),
    [](const ::testing::TestParamInfo<ArgsCase>& i) { return "Case" + std::to_string(i.index); });

}  // namespace
}  // namespace win::scrnsave
