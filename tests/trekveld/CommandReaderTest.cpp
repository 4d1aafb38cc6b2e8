// Which command a poll gives when several keys are held, and what mouse
// clicks turn into.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tests/trekveld/GameFixture.h"
#include "trekveld/Commands.h"

namespace trek::test {
namespace {

struct HeldCase {
    std::vector<uint8_t> held;
    int expected;
};

class KeyOrderTest : public GameTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(KeyOrderTest, theEarlierKeyOfTheListWins) {
    for (uint8_t scan : GetParam().held) host().keyDown(scan, 0, scan == scAlt ? host::modLeftAlt : 0, 0);
    EXPECT_EQ(readCommand(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Held, KeyOrderTest,
                         ::testing::Values(HeldCase{{scEsc, scF1}, cmEscape},  // Escape before everything
                                           HeldCase{{scY, scN}, cmYes}, HeldCase{{0x43, scY}, cmAbout},  // F9 before Y
                                           HeldCase{{scC, scAlt, scX}, cmExit},  // Alt+X before C
                                           HeldCase{{scX, scC}, cmCancel},       // X alone is nothing
                                           HeldCase{{0x3D, 0x18}, cmOk},         // O before F3
                                           HeldCase{{0x3D}, cmPause}, HeldCase{{scEnd, scEnter}, cmEnter},
                                           HeldCase{{scRight, scSpace}, cmNone}));  // play keys are no commands

class MouseCommandTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        graphicsMode();
        Button b;
        b.x = 100, b.y = 100, b.w = 40, b.label = "Yes", b.code = cmYes;
        addButton(slotExit, b);
        openDialog(slotExit, false);
    }
};

TEST_F(MouseCommandTest, aRightClickIsEscape) {
    click(1, 10, 10, 10 * ms);
    host().advance(20 * ms);
    EXPECT_EQ(readCommand(), cmEscape);
}

TEST_F(MouseCommandTest, aButtonAnswersWhenReleasedOverIt) {
    click(0, 110, 110, 10 * ms);
    host().advance(20 * ms);
    EXPECT_EQ(readCommand(), cmYes);
}

TEST_F(MouseCommandTest, releasingOutsideTheButtonGivesAMiss) {
    host().mouseMove(110, 110, 10 * ms);
    host().mouseDown(0, 110, 110, 11 * ms);
    host().mouseMove(200, 50, 40 * ms);
    host().mouseUp(0, 200, 50, 60 * ms);
    host().advance(20 * ms);
    EXPECT_EQ(readCommand(), cmMissed);
    // A press beside every button is a miss too, and tells where it was.
    click(0, 20, 30, 100 * ms);
    host().advance(100 * ms);
    EXPECT_EQ(readCommand(), cmMissed);
    EXPECT_EQ(lastClick().x, 20);
    EXPECT_EQ(lastClick().y, 30);
}

TEST_F(MouseCommandTest, withoutAMouseNoClickIsSeen) {
    mouseInUse = false;
    click(0, 110, 110, 10 * ms);
    host().advance(20 * ms);
    EXPECT_EQ(readCommand(), cmNone);
}

// A short tap in a dialog is one command, also for keys that no button of
// the dialog shows; over the play screen such keys do not hold up the loop.
struct TapCase {
    uint8_t scan;
    bool extended;
    int code;
};

class TapTest : public GameTest, public ::testing::WithParamInterface<TapCase> {
protected:
    void tap() {
        host().keyDown(GetParam().scan, 0, 0, 10 * ms, GetParam().extended);
        host().keyUp(GetParam().scan, 0, 70 * ms, GetParam().extended);
        host().advance(20 * ms);
    }
};

TEST_P(TapTest, inADialogATapIsOneCommand) {
    graphicsMode();
    openDialog(slotButtonBar, false);
    openDialog(slotViewer, false);
    tap();
    EXPECT_EQ(readCommand(), GetParam().code);
    EXPECT_EQ(readCommand(), cmNone);
}

TEST_P(TapTest, overThePlayScreenTheLoopGoesOnAtOnce) {
    graphicsMode();
    openDialog(slotButtonBar, false);
    tap();
    const uint64_t before = host().nowUs();
    EXPECT_EQ(readCommand(), GetParam().code);
    EXPECT_EQ(host().nowUs(), before);
}

INSTANTIATE_TEST_SUITE_P(Keys, TapTest,
                         ::testing::Values(TapCase{0x51, true, cmPageDown}, TapCase{0x49, true, cmPageUp},
                                           TapCase{scEsc, false, cmEscape}, TapCase{scEnter, false, cmEnter}));

}  // namespace
}  // namespace trek::test
