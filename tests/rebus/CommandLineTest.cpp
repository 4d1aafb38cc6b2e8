/*
 * Table-driven checks of three parts of the start-up that work without a screen: the switch
 * reader, the DOS version test, and the exit codes with their texts. Each test passes plain values
 * to a free function and compares the result, so the tests share no state and can run in any
 * order.
 */
#include "rebus/CommandLine.h"

#include <gtest/gtest.h>

#include "rebus/ExitPrinter.h"
#include "rebus/StartupChecks.h"

namespace rebus {
namespace {

TEST(RebusSwitches, ReadLeftToRightIgnoringCaseUntilOnePrints) {
    struct Case {
        std::vector<std::string> args;
        bool ends;
        uint16_t type;
        bool noMouse;
        bool sound;
    };
    const Case cases[] = {
        {{}, false, exitNormal, false, true},
        {{"/VER"}, true, exitVersion, false, true},
        {{"/ver"}, true, exitVersion, false, true},
        {{"/Ver"}, true, exitVersion, false, true},
        {{"/NOSOUND", "/VER"}, true, exitVersion, false, false},
        {{"/VER", "/NOSOUND"}, true, exitVersion, false, true},
        {{"/?"}, true, exitUsage, false, true},
        {{"/H"}, true, exitUsage, false, true},
        {{"/h"}, true, exitUsage, false, true},
        {{"/KRTVER"}, true, exitToolkitVersion, false, true},
        {{"/krtver", "/?"}, true, exitToolkitVersion, false, true},
        {{"--help"}, true, exitUsage, false, true},
        {{"--version"}, true, exitVersion, false, true},
        {{"/nomouse", "/NoSound"}, false, exitNormal, true, false},
        {{"/X", "/V", "VER", "/VERSION", "-h", "/NOMOUSEX", ""}, false, exitNormal, false, true},
        {{"/NOMOUSE", "/H", "/NOSOUND"}, true, exitUsage, true, true},
    };
    for (const Case& c : cases) {
        // Fresh settings for each row, because readSwitches changes them in place. Reading
        // "/NOSOUND", "/VER" leaves sound off, while "/VER", "/NOSOUND" leaves it on: the first
        // printing switch ends the reading.
        ProgramSettings s;
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(readSwitches(c.args, s), c.ends) << what;
        EXPECT_EQ(s.exitMessageType, c.type) << what;
        EXPECT_EQ(s.noMouse, c.noMouse) << what;
        EXPECT_EQ(s.sound, c.sound) << what;
        EXPECT_FALSE(s.forceVga) << what;
    }
}

TEST(RebusChecks, DosVersionFrom330Up) {
    // The minor number has two digits, so DOS 3.3 is {3, 30}. The major number decides first: {2,
    // 99} is refused despite its high minor, and {4, 0} passes although 0 is below 30.
    const std::pair<platform::DosVersion, bool> cases[] = {
        {{3, 20}, false}, {{3, 29}, false}, {{2, 99}, false}, {{3, 30}, true},
        {{3, 31}, true},  {{4, 0}, true},   {{6, 22}, true},  {{0, 0}, false},
    };
    for (auto [version, accepted] : cases)
        EXPECT_EQ(dosVersionAccepted(version), accepted) << version.major << "." << version.minor;
}

TEST(RebusExitTexts, RefusalsEndWithOneEverythingElseWithZero) {
    EXPECT_EQ(exitCodeFor(exitDosTooOld), 1);
    EXPECT_EQ(exitCodeFor(exitNoVga), 1);
    for (uint16_t type : {exitNormal, exitVersion, exitUsage, exitToolkitVersion}) EXPECT_EQ(exitCodeFor(type), 0);
    EXPECT_EQ(exitText(exitDosTooOld), "This program requires DOS 3.3 or higher\n");
    // Numbers without a message give an empty text.
    for (uint16_t type : {0, 5, 10, 12, 999}) EXPECT_EQ(exitText(static_cast<uint16_t>(type)), "") << type;
}

}  // namespace
}  // namespace rebus
