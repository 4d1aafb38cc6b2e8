// The whole game driven by a seeded random script (tests/support/SoakScript.h)
// of keys, chords, held keys, clicks, drags and pauses, under the
// sanitizers: it never crashes, never stops drawing, never spins the
// virtual clock, and ends cleanly on SIGTERM at the end. Whenever the
// script has ended the game on its own (Alt+X, Yes), it is started again.
//   SOAK_EVENTS=200000 ctest -R TrekveldSoak    for the long run
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "tests/support/SoakScript.h"
#include "tests/trekveld/GameFixture.h"

namespace trek::test {
namespace {

class TrekveldSoak : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        printer = ::testing::TempDir() + "trekveld_soak_" + std::to_string(::getpid()) + ".prn";
        setenv("LPT1", printer.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("LPT1");
        std::remove(printer.c_str());
    }
    std::string printer;
};

TEST_F(TrekveldSoak, randomInputThroughTheWholeGame) {
    const std::vector<soak::Key> keys{
        {scEsc, 27, false}, {scEnter, 13, false}, {scSpace, ' ', false}, {scLeft, 0, true},  {scRight, 0, true},
        {scUp, 0, true},    {0x50, 0, true},      {0x49, 0, true},       {0x51, 0, true},    {0x47, 0, true},
        {scEnd, 0, true},   {scF1, 0, false},     {0x3D, 0, false},      {0x3E, 0, false},   {0x43, 0, false},
        {scY, 'y', false},  {scN, 'n', false},    {scC, 'c', false},     {0x11, 'w', false}, {scP, 'p', false},
        {0x1F, 's', false}, {0x10, 'q', false},   {0x2F, 'v', false},    {0x18, 'o', false}, {scX, 'x', false},
        {0x1E, 'a', false},
    };
    const int events = soak::eventCount(3000);
    const uint64_t end = soak::inject(host(), keys, {320, 200}, events, soak::seed(15), 500 * ms);
    host().raiseAt(SIGTERM, end);
    int runs = 0;
    while (host().nowUs() < end && runs < events) {
        ++runs;
        ASSERT_EQ(runTrekveld({"/L" + shippedLevel()}), 0) << "run " << runs << " at " << host().nowUs();
        createSlots();
    }
    soak::expectCleanEnd(host(), end, events, runs);
    EXPECT_FALSE(host().inputPending());
}

}  // namespace
}  // namespace trek::test
