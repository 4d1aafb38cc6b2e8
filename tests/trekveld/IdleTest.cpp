// The game sleeps between its steps and while it waits for input instead of
// waking at every tick of its 182 Hz clock, and still steps at full pace.
#include <gtest/gtest.h>

#include <functional>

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

// A run on a fresh machine, for tests that compare two: the about box
// closed at 1 s, the input `script` puts in, Alt+X and Y at `exitAtUs`.
// The host's waits and the moment the run ended.
struct PlayRun {
    int waits = 0;
    uint64_t endUs = 0;
};

PlayRun runPlaying(const std::function<void(host::HeadlessHost&)>& script, uint64_t exitAtUs) {
    platform::testing::HeadlessMachine m;
    host::HeadlessHost& h = m.host();
    mouseInUse = true;
    createSlots();
    h.typeKey(scEnter, 0, 0, 1000 * ms);
    script(h);
    h.keyDown(scAlt, 0, host::modLeftAlt, exitAtUs);
    h.typeKey(scX, 0, host::modLeftAlt, exitAtUs + 1);
    h.keyUp(scAlt, 0, exitAtUs + 2);
    h.typeKey(scY, 0, 0, exitAtUs + 200 * ms);
    h.requestQuit(exitAtUs + 10'000 * ms);  // ends the run should the keys be lost
    const std::vector<std::string> args{"/L" + shippedLevel()};
    EXPECT_EQ(platform::runProgram([&] { return trekveldMain(args); }), 0);
    return {h.waits(), h.nowUs()};
}

// Right held over the play screen, with or without the auto-repeat a real
// keyboard sends, and the program ended while Right is still down. The
// repeats change nothing for the game, so they must cost no wake-up either,
// and must not hold up the command keys that come after them.
TEST(HeldKeyRepeat, CostsNoWakeAndHoldsUpNoCommand) {
    const auto holdRight = [](bool repeating) {
        return [repeating](host::HeadlessHost& h) {
            h.keyDown(scRight, 0, 0, 2500 * ms, true);
            // 25 a second, at moments that fall anywhere between steps, up
            // to the Alt+X (the box that opens then wakes for any key).
            if (repeating)
                for (uint64_t at = 3000 * ms + 123; at < 6000 * ms; at += 40 * ms + 7)
                    h.keyDown(scRight, 0, 0, at, true, true);
        };
    };
    const PlayRun plain = runPlaying(holdRight(false), 6000 * ms);
    const int plainX = hero.X;
    const PlayRun repeated = runPlaying(holdRight(true), 6000 * ms);
    EXPECT_GT(plainX, StartX) << "he walked";
    EXPECT_EQ(hero.X, plainX);
    EXPECT_EQ(repeated.waits, plain.waits);
    EXPECT_LT(plain.endUs, 7000 * ms) << "Alt+X and Y ended the run";
    EXPECT_EQ(repeated.endUs, plain.endUs);
}

// A key pressed and let go between two steps, while the game sleeps until
// the next one, still counts at that step: he jumps.
TEST(TapBetweenSteps, Counts) {
    runPlaying([](host::HeadlessHost&) {}, 5700 * ms);
    EXPECT_EQ(hero.Y, 16 * 16 + 15) << "landed and standing";
    runPlaying(
        [](host::HeadlessHost& h) {
            h.keyDown(scSpace, ' ', 0, 5500 * ms + 5);
            h.keyUp(scSpace, 0, 5500 * ms + 900);
        },
        5700 * ms);
    EXPECT_LT(hero.Y, 16 * 16 + 15);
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
