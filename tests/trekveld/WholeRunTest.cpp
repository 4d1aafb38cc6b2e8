// The shipped level played through the whole program: the about box is
// closed, the checker's solution is held key by key at the game's own step
// times, the level-complete box answers "ALT eXit" and the program ends.
#include <gtest/gtest.h>

#include "platform/clock/Timer.h"
#include "tests/trekveld/GameFixture.h"
#include "tools/trekmap/LevelChecker.h"
#include "trekveld/Hero.h"
#include "trekveld/LevelFile.h"
#include "trekveld/LevelMap.h"

namespace trek::test {
namespace {

// Host time of the step clock's tick n (the clock starts with the program).
uint64_t tickUs(uint64_t n) { return n * 6554 * 1'000'000 / platform::pitInputHz + 1; }

class WholeRunTest : public GameTest {};

TEST_F(WholeRunTest, theSolutionPlaysFromTheAboutBoxToEurekaAndExits) {
    // The solution, found by the checker on the very file the game loads.
    std::vector<trekmap::Keys> solution;
    {
        std::string bytes;
        LevelMap map;
        FILE* f = std::fopen(shippedLevel().c_str(), "rb");
        ASSERT_NE(f, nullptr);
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<char>(c));
        std::fclose(f);
        ASSERT_EQ(parseLevel({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, map), LevelError::none);
        trekmap::CheckReport report = trekmap::checkLevel(map);
        ASSERT_TRUE(report.finishable);
        solution = report.solution;
    }

    // Enter closes the about box at 1 s; the first step follows at once,
    // then one every seventh tick. Keys change half-way between steps.
    const uint64_t closeAt = 1'000'000;
    const uint64_t firstTick = closeAt * platform::pitInputHz / (6554 * 1'000'000ULL);
    type(scEnter, closeAt);
    auto stepAt = [&](size_t k) { return k == 0 ? closeAt : tickUs(firstTick + 7 * k); };
    auto between = [&](size_t k) { return k == 0 ? closeAt - 20 * ms : (stepAt(k - 1) + stepAt(k)) / 2; };
    for (size_t k = 0; k < solution.size();) {
        size_t end = k;
        while (end < solution.size() && solution[end] == solution[k]) ++end;
        const uint8_t scan = solution[k] == trekmap::Keys::left    ? scLeft
                             : solution[k] == trekmap::Keys::right ? scRight
                             : solution[k] == trekmap::Keys::space ? scSpace
                                                                   : 0;
        if (scan != 0) {
            host().keyDown(scan, 0, 0, between(k), true);
            host().keyUp(scan, 0, between(end), true);
        }
        k = end;
    }
    const uint64_t eurekaBy = stepAt(solution.size());
    altX(eurekaBy + 500 * ms);
    // Should the exit not come, closing the window ends the run anyway.
    const uint64_t giveUp = eurekaBy + 60'000 * ms;
    host().requestQuit(giveUp);

    EXPECT_EQ(runTrekveld({"/L" + shippedLevel()}), 0);
    EXPECT_LT(host().nowUs(), giveUp) << "the level-complete box never took Alt+X";
    // The hero stands in the exit, every switch faces down.
    EXPECT_EQ(levelMap.triggerAt(centreColumn(), centreRow()), ExitCell);
    int up = 0, down = 0;
    for (uint8_t t : levelMap.trigger) {
        up += t == SwitchUp;
        down += t == SwitchDown;
    }
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 4);
    // Back on the text screen.
    EXPECT_EQ(platform::gfx::getMode(), platform::modeText);
}

}  // namespace
}  // namespace trek::test
