/*
 * Runs the whole program in-process on a headless host and looks at what it leaves behind: the
 * return code, the printed text, the last frame, the clock and the settings. Since a run returns
 * only after the program has ended, each test that starts the game must queue its keys, mouse
 * events or close request with future times beforehand. The host's clock goes on from one run to
 * the next within a test, so a second run needs times counted from the present.
 */
#include "rebus/ProgramEntry.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/host/headless/HeadlessMachine.h"
#include "rebus/ExitPrinter.h"
#include "rebus/ProgramSettings.h"
#include "rebus/StartupPalette.h"
#include "toolkit/core/ProgramViews.h"

namespace rebus {
namespace {

// Microseconds in one tick of the PC timer, about 18.2 to the second. The helpers take ticks and
// multiply, so tick 20 is 1,098,520 us.
constexpr uint64_t tickUs = 54926;
constexpr uint8_t scanX = 0x2D;
constexpr uint8_t scanEsc = 0x01;

// The program run in-process on a headless host; the last frame it showed
// stays readable after it has gone back to the text screen.
class RebusEntry : public ::testing::Test {
protected:
    host::HeadlessHost& host() { return hm_.host(); }
    int run(const std::vector<std::string>& args) { return runRebus(args, printed_); }
    void altXAt(int tick) { host().typeKey(scanX, 0, host::modLeftAlt, static_cast<uint64_t>(tick) * tickUs); }
    void escAt(int tick) { host().typeKey(scanEsc, 0x1B, 0, static_cast<uint64_t>(tick) * tickUs); }
    // Here there is no tile set: the about box, then the message that says
    // so, each closed by Esc; then Alt-X.
    void startAndQuitAt(int tick) {
        // For tick 20 the keys come at 12, 16 and 20. The tick must be at least 8, since a
        // negative one would wrap to a huge unsigned time.
        escAt(tick - 8);
        escAt(tick - 4);
        altXAt(tick);
    }
    // Both corners are included: (0, 30) to (639, 449) is 640 * 420 = 268,800 pixels.
    int countInBand(int colour, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += host().pixel(x, y) == colour;
        return n;
    }

    platform::testing::HeadlessMachine hm_;
    // Starts as a text no run prints, so that an empty string afterwards shows that the run itself
    // cleared it.
    std::string printed_ = "not printed";
};

TEST_F(RebusEntry, UnknownSwitchStartsTheGameWhichShowsTheDesktopUntilAltX) {
    startAndQuitAt(20);
    EXPECT_EQ(run({"/X"}), 0);
    EXPECT_EQ(printed_, "");
    EXPECT_GE(host().nowUs(), 20 * tickUs) << "ran until the key came";
    EXPECT_FALSE(host().visible()) << "back on the text screen";
    EXPECT_EQ(toolkit::theApplication, nullptr);

    ASSERT_EQ(host().frameWidth(), 640);
    ASSERT_EQ(host().frameHeight(), 480);
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(host().palette()[static_cast<size_t>(i)], startupPalette[static_cast<size_t>(i)]) << i;
    // At least 256,001 of the band's 268,800 pixels must be grey, which leaves some room for
    // things drawn over the desktop.
    EXPECT_GT(countInBand(10, 0, 30, 639, 449), 640 * 400) << "the empty desktop in grey";
    EXPECT_GT(countInBand(15, 0, 0, 639, 29), 100) << "the menu bar's titles";
    EXPECT_EQ(host().pixel(0, 450), 15) << "status line bevel highlight";
    EXPECT_EQ(host().pixel(639, 479), 11) << "status line bevel shadow";
    EXPECT_GT(countInBand(15, 8, 456, 631, 472), 100) << "the title line is written in the status line";
    EXPECT_TRUE(host().pointer().visible);
}

TEST_F(RebusEntry, SurvivesALongRandomRunOfKeysAndMouseEvents) {
    // The fixed seed lets a failure be repeated with the same build.
    std::mt19937 rng(1994);
    const uint16_t modChoices[] = {0, host::modLeftShift, host::modLeftCtrl, host::modLeftAlt, host::modAltGr};
    uint64_t at = tickUs;
    for (int i = 0; i < 2000; ++i) {
        // Each step adds 0 to 27,462 us, so times never run backwards, several events may fall
        // within one tick, and the 2000 steps cover roughly 500 ticks.
        at += rng() % (tickUs / 2);
        // x runs from -30 to 669 and y from -30 to 509, so some events land outside the 640 x 480
        // frame on every side.
        const int x = static_cast<int>(rng() % 700) - 30;
        const int y = static_cast<int>(rng() % 540) - 30;
        switch (rng() % 4) {
            case 0: {
                const auto scan = static_cast<uint8_t>(1 + rng() % 0x58);
                const uint16_t mods = modChoices[rng() % 5];
                // The break leaves only the switch: this step queues nothing and the loop goes on.
                if (scan == scanX && (mods & host::modLeftAlt)) break;  // the one key that would end it
                host().typeKey(scan, static_cast<uint8_t>(rng()), mods, at, rng() % 8 == 0);
                break;
            }
            case 1:
                host().mouseMove(x, y, at);
                break;
            case 2:
                host().mouseDown(static_cast<int>(rng() % 3), x, y, at);
                break;
            default:
                host().mouseUp(static_cast<int>(rng() % 3), x, y, at);
                break;
        }
    }
    // Whatever the storm left open closes on Esc.
    for (int k = 1; k <= 8; ++k) escAt(static_cast<int>(at / tickUs) + 10 * k);
    // The last Esc comes 80 ticks after the storm, so Alt-X arrives 20 ticks later, when the boxes
    // have had time to close.
    altXAt(static_cast<int>(at / tickUs) + 100);
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(printed_, "");
    EXPECT_GE(host().nowUs(), at) << "every injected event was delivered before the end";
}

TEST_F(RebusEntry, ClosingTheWindowEndsTheGame) {
    escAt(4);
    escAt(8);
    host().requestQuit(12 * tickUs);
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(printed_, "");
    // The request must have been used up by the run that it ended.
    EXPECT_FALSE(hm_.machine().quitRequested());
}

TEST_F(RebusEntry, AWindowClosedDuringTheOpeningBoxEndsTheProgramBeforeTheGameStarts) {
    host().requestClose(4 * tickUs);
    escAt(10);   // the about box, which waits for its own answer
    escAt(200);  // whatever the start-up would have shown
    escAt(204);
    EXPECT_EQ(run({}), 0);
    // Had the start-up gone on to another box, that box would have waited for the Esc at tick 200,
    // and the clock would stand well past 100.
    EXPECT_LT(host().nowUs(), 100 * tickUs) << "the start-up ran its boxes first";
}

TEST_F(RebusEntry, NoMouseKeepsThePointerHidden) {
    startAndQuitAt(20);
    EXPECT_EQ(run({"/nomouse"}), 0);
    EXPECT_TRUE(programSettings().noMouse);
    // Without a frame shown, a hidden pointer would prove nothing, so this is asserted first.
    ASSERT_GT(host().presents(), 0);
    EXPECT_FALSE(host().pointer().visible);
}

TEST_F(RebusEntry, EachRunStartsFromTheInitialSettings) {
    startAndQuitAt(20);
    EXPECT_EQ(run({"/NOSOUND"}), 0);
    EXPECT_FALSE(programSettings().sound);
    // The clock still stands where the first run ended; ticks counted from zero could already be
    // in the past.
    startAndQuitAt(static_cast<int>(host().nowUs() / tickUs) + 20);
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(programSettings().sound);
    EXPECT_FALSE(programSettings().noMouse);
}

TEST_F(RebusEntry, PrintingSwitchesNeverEnterGraphics) {
    EXPECT_EQ(run({"/ver"}), 0);
    EXPECT_EQ(printed_, exitText(exitVersion));
    EXPECT_EQ(host().presents(), 0);
}

TEST_F(RebusEntry, WithoutADisplayThePrintingSwitchesStillPrintAndAStartSaysSoInOneLine) {
    host().setDisplayAvailable(false);
    const std::pair<std::vector<std::string>, uint16_t> printing[] = {{{"/VER"}, exitVersion},
                                                                      {{"/?"}, exitUsage},
                                                                      {{"/KRTVER"}, exitToolkitVersion},
                                                                      {{"--help"}, exitUsage},
                                                                      {{"--version"}, exitVersion}};
    for (const auto& [args, type] : printing) {
        EXPECT_EQ(run(args), 0) << args[0];
        EXPECT_EQ(printed_, exitText(type)) << args[0];
    }
    // Neither an empty command line nor /NOMOUSE prints anything, so both go on to open the
    // display and fail there.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"/NOMOUSE"}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(args), 1);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed_, "");
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(err.rfind("rebus needs a display to open its window on; none was found (", 0), 0u) << err;
        // The first line feed is also the last character, so the message is a single line.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
    EXPECT_EQ(host().presents(), 0);
}

}  // namespace
}  // namespace rebus
