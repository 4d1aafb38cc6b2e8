/*
 * Table-driven checks of two pure calculations in the screen saver: reading its command line and
 * choosing the size of the page it draws on. The argument rows form two tables, one for Windows
 * switches and one for framework options, and both feed the same parameterised test, which parses
 * a row and compares mode, window id and delay. The page rows go through a second test of the same
 * shape. No window is created, so a new rule can be pinned down by adding a row.
 */
#include <gtest/gtest.h>

#include "platform/win/ScreenSaver.h"

namespace win::scrnsave {
namespace {

// A null environment stands for the variable not being set, which differs from the empty string. A
// windowId of 0 means no window was named, and a delayUs of -1 means no usable delay was given,
// because 0 is itself a valid delay.
struct ArgsCase {
    std::vector<std::string> args;
    const char* environment;  // XSCREENSAVER_WINDOW
    RunMode mode;
    uint64_t windowId;
    int64_t delayUs;
    bool refused = false;  // a bad -window-id: one line and a failed start
};

class CommandLineModes : public ::testing::TestWithParam<ArgsCase> {};

// The error text decides whether a row counts as refused, and it is printed if that check fails. A
// refused row stops there, so the mode, window id and delay written in such rows are never
// compared.
TEST_P(CommandLineModes, AreReadAsTheLibraryAndTheFrameworkDo) {
    const ArgsCase& c = GetParam();
    const CommandLine cl = parseCommandLine(c.args, c.environment);
    EXPECT_EQ(!cl.error.empty(), c.refused) << cl.error;
    if (c.refused) return;
    EXPECT_EQ(cl.mode, c.mode);
    EXPECT_EQ(cl.windowId, c.windowId);
    EXPECT_EQ(cl.delayUs, c.delayUs);
}

// The switch letter may be in either case for s, and c works even without a dash or slash. "/save"
// is not taken for "/s", and unknown switches fall back to configure. The number in "/c:1234" is
// not reported as a window id. A Windows switch also outranks the environment: "/s" with 0x600001
// set still gives run and window 0. A delay without a framework run is dropped, leaving -1.
INSTANTIATE_TEST_SUITE_P(WindowsSwitches, CommandLineModes,
                         ::testing::Values(ArgsCase{{"/s"}, nullptr, RunMode::run, 0, -1},
                                           ArgsCase{{"/S"}, nullptr, RunMode::run, 0, -1},
                                           ArgsCase{{"-s"}, nullptr, RunMode::run, 0, -1},
                                           ArgsCase{{"/c"}, nullptr, RunMode::configureOwned, 0, -1},
                                           ArgsCase{{"-c"}, nullptr, RunMode::configureOwned, 0, -1},
                                           ArgsCase{{"c"}, nullptr, RunMode::configureOwned, 0, -1},
                                           ArgsCase{{"/c:1234"}, nullptr, RunMode::configureOwned, 0, -1},
                                           ArgsCase{{}, nullptr, RunMode::configure, 0, -1},
                                           ArgsCase{{"/a"}, nullptr, RunMode::configure, 0, -1},
                                           ArgsCase{{"/save"}, nullptr, RunMode::configure, 0, -1},
                                           // Framework options alone do not make a framework run.
                                           ArgsCase{{"-delay", "20000"}, nullptr, RunMode::configure, 0, -1},
                                           ArgsCase{{"/s", "-fps"}, nullptr, RunMode::run, 0, -1},
                                           ArgsCase{{"/s"}, "0x600001", RunMode::run, 0, -1},
                                           ArgsCase{{"/c"}, "0x600001", RunMode::configureOwned, 0, -1}));

// An explicit -window-id beats the environment, and a bad one is an error even when the
// environment holds a good id. The environment alone is enough to select embedded, but if its text
// is unreadable the result is configure, or embedded with window 0 when -root is given. Delays are
// accepted from 0 to 60000000 inclusive; one more, or a number too long for 64 bits, leaves -1. In
// "-delay -root" the second word still counts as an option, so the mode is embedded.
INSTANTIATE_TEST_SUITE_P(
    FrameworkOptions, CommandLineModes,
    ::testing::Values(ArgsCase{{"-root"}, nullptr, RunMode::embedded, 0, -1},
                      ArgsCase{{"--root"}, nullptr, RunMode::embedded, 0, -1},
                      // The framework's window covers the root and is named in the environment.
                      ArgsCase{{"-root"}, "0x600001", RunMode::embedded, 0x600001, -1},
                      ArgsCase{{"-root"}, "6291457", RunMode::embedded, 6291457, -1},
                      ArgsCase{{"-root"}, "garbage", RunMode::embedded, 0, -1},
                      ArgsCase{{"-window-id", "0x1a00005"}, "0x600001", RunMode::embedded, 0x1a00005, -1},
                      ArgsCase{{"--window-id=0X1A00005"}, nullptr, RunMode::embedded, 0x1a00005, -1},
                      // Decimal, even with a leading zero.
                      ArgsCase{{"-window-id", "0100"}, nullptr, RunMode::embedded, 100, -1},
                      ArgsCase{{"--fps", "-window-id", "4242"}, nullptr, RunMode::embedded, 4242, -1},
                      ArgsCase{{"-delay", "20000", "-root", "-fps"}, nullptr, RunMode::embedded, 0, 20000},
                      ArgsCase{{"-root", "--delay=0"}, nullptr, RunMode::embedded, 0, 0},
                      ArgsCase{{"-root", "-delay", "60000000"}, nullptr, RunMode::embedded, 0, 60000000},
                      // Bad delays are ignored; a missing value does not swallow the next option.
                      ArgsCase{{"-root", "-delay", "60000001"}, nullptr, RunMode::embedded, 0, -1},
                      ArgsCase{{"-root", "-delay", "fast"}, nullptr, RunMode::embedded, 0, -1},
                      ArgsCase{{"-delay", "-root"}, nullptr, RunMode::embedded, 0, -1},
                      ArgsCase{{"-root", "-delay", "99999999999999999999999"}, nullptr, RunMode::embedded, 0, -1},
                      // No valid window: refused, not taken for something else.
                      ArgsCase{{"-window-id", "-root"}, "0x600001", RunMode::embedded, 0, -1, true},
                      ArgsCase{{"-window-id", "junk"}, nullptr, RunMode::configure, 0, -1, true},
                      ArgsCase{{"-window-id", "-5"}, nullptr, RunMode::configure, 0, -1, true},
                      ArgsCase{{"-window-id"}, nullptr, RunMode::configure, 0, -1, true},
                      ArgsCase{{"-window-id", "0x"}, nullptr, RunMode::configure, 0, -1, true},
                      ArgsCase{{"--window-id=12z"}, nullptr, RunMode::configure, 0, -1, true},
                      ArgsCase{{}, "0x600001", RunMode::embedded, 0x600001, -1},
                      ArgsCase{{}, "not a window", RunMode::configure, 0, -1},
                      ArgsCase{{}, "", RunMode::configure, 0, -1}));

// The first pair is the size passed in, the second the page size expected back.
struct PageCase {
    int width, height;
    int pageWidth, pageHeight;
};

class SaverPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(SaverPage, ScalesByAWholeFactor) {
    int w = 0, h = 0;
    saverPageSize(GetParam().width, GetParam().height, w, h);
    EXPECT_EQ(w, GetParam().pageWidth);
    EXPECT_EQ(h, GetParam().pageHeight);
}

// Large sizes are divided by a whole number, dropping remainders, and no divided page here falls
// below 1920x1080: 5120x2880 is halved to 2560x1440, since a third would be 1706x960. Small ones
// are multiplied until the shorter side reaches 96: 200x40 takes 3 (120 rows) because 2 gives only
// 80. 8000x10 would need 10, making it 80000 wide, so it stays as it is.
INSTANTIATE_TEST_SUITE_P(Table, SaverPage,
                         ::testing::Values(PageCase{1920, 1080, 1920, 1080}, PageCase{640, 480, 640, 480},
                                           PageCase{2560, 1440, 2560, 1440},  // not twice: as it is
                                           PageCase{3840, 2160, 1920, 1080}, PageCase{3841, 2161, 1920, 1080},
                                           PageCase{7680, 4320, 1920, 1080}, PageCase{5120, 2880, 2560, 1440},
                                           PageCase{3840, 1080, 3840, 1080},  // two monitors side by side
                                           PageCase{96, 96, 96, 96}, PageCase{200, 40, 600, 120},
                                           PageCase{40, 30, 160, 120}, PageCase{1, 1, 96, 96},
                                           PageCase{8000, 10, 8000, 10}));  // no bigger page exists

}  // namespace
}  // namespace win::scrnsave
