// The game sleeps between its steps and while it waits for input instead of
// waking at every tick of its 182 Hz clock, and still steps at full pace.
#include <gtest/gtest.h>

#include "platform/host/headless/HeadlessMachine.h"
#include "tests/trekveld/GameFixture.h"
#include "trekveld/Hero.h"
#include "trekveld/StepClock.h"

namespace trek::test {
namespace {

class IdleTest : public GameTest {
protected:
    void exitAt(uint64_t at) {
        altX(at);
        type(scY, at + 200 * ms);
    }
    // Host waits a second over the whole run.
    double waitsPerSecond() { return host().waits() * 1e6 / static_cast<double>(host().nowUs()); }
};

TEST_F(IdleTest, playingSleepsOnceAStep) {
    type(scEnter, 1000 * ms);  // the about box
    exitAt(6000 * ms);
    ASSERT_EQ(runTrekveld({"/L" + shippedLevel()}), 0);
    // Fallen from the start onto the ground of row 16: the steps ran.
    EXPECT_EQ(hero.Y, 16 * 16 + 15);
    EXPECT_EQ(hero.state, Stand);
    // About 26 steps a second while playing, 18 clock ticks a second in
    // the boxes; waking at every tick of the fast clock would be 182.
    EXPECT_LT(waitsPerSecond(), 35.0);
}

// After a stall the clock drops the ticks it cannot catch up, so the step
// count falls behind the clock routine's own ticks. The time the count
// reaches a tick must still be when it does, or every step wakes twice:
// once too early, once more a tick later.
TEST(StepClockTime, IsRightAfterTicksWereDropped) {
    platform::testing::HeadlessMachine m;
    installStepClock();
    m.host().advance(3'000'000);  // stopped for three seconds: no pump
    m.machine().pump();
    const uint32_t count = stepClockCount();
    ASSERT_LT(count, 3u * 182u) << "no tick dropped: the stall shows nothing";
    const uint64_t at = stepTickUs(count + 8);
    ASSERT_GT(at, m.host().nowUs());
    m.machine().idleUntil(at);
    EXPECT_EQ(m.host().nowUs(), at);
    EXPECT_EQ(stepClockCount(), count + 8);
    removeStepClock();
}

TEST_F(IdleTest, pausedSleepsUntilInput) {
    type(scEnter, 1000 * ms);
    type(0x3D, 1200 * ms);  // F3
    type(scEsc, 9200 * ms);
    exitAt(9500 * ms);
    ASSERT_EQ(runTrekveld({"/L" + shippedLevel()}), 0);
    // The pause held him in the air, a few steps into his fall.
    EXPECT_LT(hero.Y, 16 * 16 + 15);
    EXPECT_LT(waitsPerSecond(), 25.0);
}

// Keys that are no command of play, held over the play screen: the loop
// must still sleep between its steps. Spinning would freeze the virtual
// clock (the host counts a spin for every run of polls at one moment).
struct HeldKey {
    const char* name;
    uint8_t scan;
    bool extended;
};

class HeldKeyTest : public IdleTest, public ::testing::WithParamInterface<HeldKey> {};

TEST_P(HeldKeyTest, playStillSleepsBetweenSteps) {
    const HeldKey key = GetParam();
    type(scEnter, 1000 * ms);
    host().keyDown(key.scan, 0, 0, 1500 * ms, key.extended);
    host().keyUp(key.scan, 0, 3500 * ms, key.extended);
    exitAt(4000 * ms);
    ASSERT_EQ(runTrekveld({"/L" + shippedLevel()}), 0);
    EXPECT_EQ(host().spins(), 0);
    EXPECT_LT(waitsPerSecond(), 35.0);
}

INSTANTIATE_TEST_SUITE_P(HeldKeys, HeldKeyTest,
                         ::testing::Values(HeldKey{"Up", scUp, true}, HeldKey{"Down", 0x50, true},
                                           HeldKey{"Enter", scEnter, false}, HeldKey{"End", scEnd, true},
                                           HeldKey{"C", scC, false}, HeldKey{"Y", scY, false}),
                         [](const ::testing::TestParamInfo<HeldKey>& param) { return std::string(param.param.name); });

// The help viewer's down arrow pressed with the mouse repeats while held;
// dragged off the arrow onto the text, the held button is no command, and
// the viewer must sleep until the pointer or the button moves again.
TEST_F(IdleTest, aRepeatingArrowDraggedOffSleeps) {
    type(scEnter, 1000 * ms);
    type(scF1, 1500 * ms);
    host().mouseMove(297, 149, 2000 * ms);
    host().mouseDown(0, 297, 149, 2001 * ms);
    host().mouseMove(150, 100, 2300 * ms);
    host().mouseUp(0, 150, 100, 4300 * ms);
    type(scEsc, 4800 * ms);
    exitAt(5200 * ms);
    ASSERT_EQ(runTrekveld({"/L" + shippedLevel()}), 0);
    EXPECT_EQ(host().spins(), 0);
    EXPECT_LT(waitsPerSecond(), 35.0);
}

}  // namespace
}  // namespace trek::test
