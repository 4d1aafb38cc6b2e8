// The command line and the ways out of the program, with their texts and
// exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/trekveld/GameFixture.h"
#include "trekveld/StepClock.h"

namespace trek::test {
namespace {

// Each row pairs a command line with all four fields expected back, so a switch that disturbs
// another field shows up too. The rows also pin the differences between switches: "/l" works like
// "/L", "/nomouse" is ignored, and a bare "/L" gives an empty name, not the default one.
TEST(SwitchesTest, areReadAsStated) {
    struct Case {
        std::vector<std::string> args;
        SwitchAction action;
        bool mouse, force;
        std::string map;
    };
    const Case cases[] = {
        {{}, SwitchAction::play, true, false, "WUMPO3.LVL"},
        {{"/lhills.lvl"}, SwitchAction::play, true, false, "hills.lvl"},
        {{"/L"}, SwitchAction::play, true, false, ""},
        {{"/v", "/nomouse"}, SwitchAction::play, true, false, "WUMPO3.LVL"},  // case matters
        {{"/V", "/NOMOUSE", "/NOSOUND", "/Lx"}, SwitchAction::play, false, true, "x"},
        {{"/Lfirst", "/?", "/Lsecond"}, SwitchAction::usage, true, false, "first"},  // stops where met
        {{"/VER", "/NOMOUSE"}, SwitchAction::version, true, false, "WUMPO3.LVL"},
        {{"--help"}, SwitchAction::usage, true, false, "WUMPO3.LVL"},
        {{"--version"}, SwitchAction::version, true, false, "WUMPO3.LVL"},
        {{"/L/home/someone/levels/a very long level name.lvl"},
         SwitchAction::play,
         true,
         false,
         "/home/someone/levels/a very long level name.lvl"},
    };
    for (const Case& c : cases) {
        Switches s = readSwitches(c.args);
        EXPECT_EQ(s.action, c.action) << c.args.size();
        EXPECT_EQ(s.mouseWanted, c.mouse);
        EXPECT_EQ(s.forceGraphics, c.force);
        EXPECT_EQ(s.mapName, c.map);
    }
}

class ExitTest : public GameTest {
protected:
    // Runs the program to its end and keeps what it printed in out. Each call overwrites out, so
    // check it before the next run. Keys and close requests have to be scripted beforehand,
    // because the call returns only after the program has ended.
    int run(std::vector<std::string> args) {
        ::testing::internal::CaptureStdout();
        int code = runTrekveld(std::move(args));
        out = ::testing::internal::GetCapturedStdout();
        return code;
    }
    std::string out;
};

TEST_F(ExitTest, versionAndUsageEndWithSuccessBeforeAnyGraphics) {
    // With no display to open, a zero exit code shows that both texts come out before graphics are
    // needed.
    host().setDisplayAvailable(false);
    EXPECT_EQ(run({"/VER"}), 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and leaves the following text free.
    EXPECT_EQ(out.rfind("\n                 Trekveld version 1.00  (Rev 5)\n", 0), 0u) << out;
    EXPECT_NE(out.find("and VGA display adapters.\n"), std::string::npos);
    EXPECT_EQ(run({"/?"}), 0);
    EXPECT_NE(out.find("     /Lfilename   Force loading of map other than default.\n"), std::string::npos);
    // The switch is accepted by readSwitches, yet the usage text must not list it.
    EXPECT_EQ(out.find("NOSOUND"), std::string::npos);
    // Every way out gives the timer back.
    EXPECT_FALSE(stepClockInstalled());
}

TEST_F(ExitTest, withoutADisplayOneLineSaysSoAndNoSwitchIsOffered) {
    host().setDisplayAvailable(false);
    // "/V" forces the mode, not a desktop: it must end the same way, not wait for a window.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"/V"}, {"/V", "/NOMOUSE"}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(args), 1);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(out, "");
        // The match stops at the opening parenthesis, so the reason given after it may vary.
        EXPECT_EQ(err.rfind("trekveld needs a display to open its window on; none was found (", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.find("/V"), std::string::npos) << err;
        EXPECT_FALSE(stepClockInstalled());
        EXPECT_EQ(host().presents(), 0);
    }
}

TEST_F(ExitTest, aLevelThatCannotBeOpenedEndsWithItsNameOnceRetryIsDeclined) {
    // The retry box is answered Yes once, then No.
    type(scY, 100 * ms);
    type(scN, 200 * ms);
    EXPECT_EQ(run({"/V", "/Lno-such-level.lvl"}), 1);
    // Yes at 100 ms tries the load again and No at 200 ms gives up. Comparing the whole output
    // proves that the text is printed once, not once per failed attempt.
    EXPECT_EQ(out,
              "Program could not properly load the map no-such-level.lvl.\n"
              "Please make sure this file is in the same directory\n"
              "that you are running the program from.\n");
    EXPECT_FALSE(stepClockInstalled());
}

// Unlike a close request, a quit request asks no question: no key is scripted, and the run must
// still end within 500 ms of virtual time after it.
TEST_F(ExitTest, beingToldToEndEndsTheGameAtOnceWithSuccess) {
    host().requestQuit(500 * ms);
    EXPECT_EQ(run({"/L" + shippedLevel()}), 0);
    EXPECT_EQ(out, "");
    EXPECT_LT(host().nowUs(), 1000 * ms);
}

// Closing the window is Alt+X: the same question, the same status.
struct CloseCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::vector<std::pair<char, uint64_t>> script;  // 'c' close, 'y'/'n' answer, 'x' Alt+X, at ms
    // When the event that finally ends the game arrives, which is not always a key: in one row it
    // is the second close.
    uint64_t answeredAt;                            // ms
};

class CloseTest : public ExitTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, closingTheWindowAsksTheExitQuestionFirst) {
    const CloseCase& c = GetParam();
    for (const auto& [action, at] : c.script) {
        if (action == 'c') host().requestClose(at * ms);
        if (action == 'y') type(scY, at * ms);
        if (action == 'n') type(scN, at * ms);
        if (action == 'x') altX(at * ms);
    }
    EXPECT_EQ(run({"/L" + shippedLevel()}), 0);
    EXPECT_EQ(out, "");
    // Both bounds matter. With an answer at 1500, ending at 600 means that nobody was asked, and
    // ending at 2500 or later means that the answer was lost.
    EXPECT_GE(host().nowUs(), c.answeredAt * ms) << "ended before the answer";
    EXPECT_LT(host().nowUs(), (c.answeredAt + 1000) * ms) << "the answer was not taken";
}

// A second close while the question is open counts as Yes, so that row has no answer key. After a
// No, a new close must ask again, so the game runs on until the Yes at 3500.
INSTANTIATE_TEST_SUITE_P(
    Closes, CloseTest,
    ::testing::Values(CloseCase{"closedThenYes", {{'c', 500}, {'y', 1500}}, 1500},
                      CloseCase{"noPlaysOnThenAltXAndYes", {{'c', 500}, {'n', 1500}, {'x', 2500}, {'y', 3000}}, 3000},
                      CloseCase{"closedAgainWhileAsked", {{'c', 500}, {'c', 1500}}, 1500},
                      CloseCase{
                          "closedAfterNoIsAskedAgain", {{'c', 500}, {'n', 1500}, {'c', 2500}, {'y', 3500}}, 3500}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace trek::test
