/*
 * Checks how timer routines and the BIOS tick count follow a clock, first on a Timer alone and
 * then inside a machine. An advance runs every tick that fell due since the last one, merged
 * across routines by time, and drops routine ticks only after a long stall. The deadlines tell a
 * sleeper when to wake, and a routine may say that it has no work, so that it asks for no tick.
 * The machine tests show the same rules at work through the pump, where waits, key input and
 * routines meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock/Timer.h"
#include "platform/host/headless/HeadlessMachine.h"
#include "platform/input/Keyboard.h"

namespace {

using platform::Timer;

// The timer alone, on a clock the test sets.
class TimerTest : public ::testing::Test {
protected:
    // Brings the timer to `us` in one step, as one pump would.
    void jumpTo(uint64_t us) {
        now_ = us;
        timer.advance(now_);
    }
    // Must come before the timer, which takes its starting time from this clock.
    uint64_t now_ = 0;
    Timer timer{[this] { return now_; }};
};

// The rate is 1193182 Hz divided by the divisor. 16384 gives 72.8 ticks a second and 65536 gives
// 18.2; only whole ticks count, so one second shows 72 and 18, and ten seconds show 182 BIOS
// ticks.
TEST_F(TimerTest, RatesFollowTheDivisor) {
    int fast = 0, tones = 0, bios = 0;
    timer.hook(platform::pitDivisorFast, [&] { ++fast; });
    timer.hook(platform::pitDivisorTones, [&] { ++tones; });
    timer.hook(0, [&] { ++bios; });  // 0 programs the full 65536
    jumpTo(1000000);
    EXPECT_EQ(fast, 182);
    EXPECT_EQ(tones, 72);
    EXPECT_EQ(bios, 18);
    EXPECT_EQ(timer.biosTicks(), 18u);
    jumpTo(10000000);
    EXPECT_EQ(timer.biosTicks(), 182u);
}

// The steps vary from 997 to 19003 us and end at exactly two seconds. Rounding at each step would
// add up to lost or extra ticks; the totals have to match those of a single jump.
TEST_F(TimerTest, IrregularAdvancesDoNotDrift) {
    int fast = 0;
    timer.hook(platform::pitDivisorFast, [&] { ++fast; });
    uint64_t t = 0;
    for (int i = 0; t < 2000000; ++i) {
        t = std::min<uint64_t>(2000000, t + 997 + static_cast<uint64_t>(i % 7) * 3001);
        jumpTo(t);
    }
    EXPECT_EQ(fast, 364);
    EXPECT_EQ(timer.biosTicks(), 36u);
}

TEST_F(TimerTest, CaughtUpTicksRunInTheOrderTheyFellDue) {
    std::string order;
    timer.hook(platform::pitDivisorFast, [&] { order += 'A'; });
    timer.hook(platform::pitDivisorTones, [&] { order += 'B'; });
    // A at 5.49, 10.99, 16.48, 21.97, 27.464 ms; B at 13.73, 27.463 ms.
    jumpTo(30000);
    // The second B comes a microsecond before the fifth A. Running each routine's ticks in a block
    // would give AAAAABB.
    EXPECT_EQ(order, "AABAABA");
}

// Both routines have three ticks at the same times within 50000 us, and they alternate in the
// order in which they were hooked.
TEST_F(TimerTest, TiesGoToTheRoutineHookedFirst) {
    std::string order;
    timer.hook(platform::pitDivisorTones, [&] { order += '1'; });
    timer.hook(platform::pitDivisorTones, [&] { order += '2'; });
    jumpTo(50000);
    EXPECT_EQ(order, "121212");
}

// After 60 seconds a routine is run for one second's worth of ticks only, 182, so the program is
// not flooded. The time of day still counts all 60 * 18.2 = 1092.
TEST_F(TimerTest, LongStallCatchesUpOneSecondAtMost) {
    int fast = 0;
    timer.hook(platform::pitDivisorFast, [&] { ++fast; });
    jumpTo(60000000);
    EXPECT_EQ(fast, 182);
    EXPECT_EQ(timer.biosTicks(), 1092u) << "the time of day itself is not dropped";
    jumpTo(61000000);
    EXPECT_EQ(fast, 364) << "the rate resumes after the stall";
}

TEST_F(TimerTest, RoutinesHookAndUnhookFromInside) {
    int once = 0, outer = 0, inner = 0;
    // Declared before the hook and captured by reference, because the id is known only once hook
    // has returned.
    int onceId = 0;
    onceId = timer.hook(platform::pitDivisorFast, [&] {
        ++once;
        timer.unhook(onceId);
    });
    timer.hook(platform::pitDivisorFast, [&] {
        // The new routine is hooked in the first of 182 ticks and counts from there, which leaves
        // it 181.
        if (++outer == 1) timer.hook(platform::pitDivisorFast, [&] { ++inner; });
    });
    jumpTo(1000000);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(timer.hooked(onceId));
    EXPECT_EQ(outer, 182);
    EXPECT_EQ(inner, 181) << "counted from the tick that hooked it";
}

// With no routine hooked, the BIOS count still sets a deadline. Times are rounded up so that a
// sleeper who wakes exactly then finds the tick already due.
TEST_F(TimerTest, NextDeadlineIsTheEarliestTick) {
    EXPECT_EQ(timer.nextDeadlineUs(), 54926u);  // 65536 / 1193182 s, rounded up
    const int id = timer.hook(platform::pitDivisorFast, [] {});
    EXPECT_EQ(timer.nextDeadlineUs(), 5493u);
    timer.unhook(id);
    EXPECT_EQ(timer.nextDeadlineUs(), 54926u);
}

TEST_F(TimerTest, AnAdvanceFromInsideARoutineDoesNothing) {
    int runs = 0;
    // Starts as true, so the false below has to come from the inner call. That call asks for a
    // whole second more, yet the BIOS count stays at 0.
    bool innerTicked = true;
    timer.hook(platform::pitDivisorFast, [&] {
        ++runs;
        innerTicked = timer.advance(now_ + 1000000);
    });
    jumpTo(6000);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(innerTicked);
    EXPECT_EQ(timer.biosTicks(), 0u);
}

TEST_F(TimerTest, TicksCountFromWhenTheTimerWasMade) {
    // A timer made at a late time must not count the seven seconds before it, so its first tick is
    // due at 7000000 + 54926.
    uint64_t now = 7000000;
    Timer late{[&] { return now; }};
    EXPECT_EQ(late.biosTicks(), 0u);
    EXPECT_EQ(late.nextDeadlineUs(), 7054926u);
    now += 1000000;
    late.advance(now);
    EXPECT_EQ(late.biosTicks(), 18u);
    const int id = late.hook(platform::pitDivisorFast, [] {});
    EXPECT_EQ(late.tickTimeUs(id, 1), now + 5493) << "a routine counts from when it was hooked";
}

TEST_F(TimerTest, ARoutineWithoutWorkIsNotDueAndResumesAtTheTickAfterWorkArrives) {
    int pending = 0, calls = 0;
    std::vector<uint32_t> ranAt;
    timer.hook(
        platform::pitDivisorBios,
        [&] {
            ++calls;
            if (pending > 0) {
                --pending;
                ranAt.push_back(timer.biosTicks());
            }
        },
        [&] { return pending > 0; });
    EXPECT_EQ(timer.nextRoutineDeadlineUs(), UINT64_MAX) << "nothing to do, no tick wanted";
    EXPECT_EQ(timer.nextDeadlineUs(), 54926u) << "the BIOS count still ticks";
    // The time is worked out for all ten ticks and rounded once, hence 549255 and not 10 * 54926 =
    // 549260.
    EXPECT_EQ(timer.biosTickTimeUs(10), 549255u);

    // Three pieces of work arrive in tick 10, after a sleep through the ticks before.
    const uint64_t arrival = 10 * 54926 + 1000;
    // Has to come before the work arrives. While the routine is still idle, its past ticks are
    // written off; with work already pending, the jump below would run them late and use up all
    // three pieces at once.
    timer.settleIdleRoutines(arrival);
    pending = 3;
    jumpTo(arrival);
    EXPECT_EQ(calls, 0) << "the ticks slept through are not run late";
    while (pending > 0 && now_ < 20 * 54926) jumpTo(timer.nextRoutineDeadlineUs());
    EXPECT_EQ(ranAt, (std::vector<uint32_t>{11, 12, 13})) << "one a tick, from the tick after the arrival";
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(timer.nextRoutineDeadlineUs(), UINT64_MAX);
}

// The free functions and the pump, on a whole headless machine.
class TimerInTheMachine : public ::testing::Test {
protected:
    Timer& timer() { return m.machine().timer(); }
    // Runs the machine to virtual time `us` in one pump.
    void jumpTo(uint64_t us) {
        // The host advances by a difference, and it is unsigned, so `us` must not lie before the
        // host's present time.
        m.host().advance(us - m.host().nowUs());
        m.machine().pump();
    }
    platform::testing::HeadlessMachine m;
};

// A wait inside a routine has to return without running ticks or moving the clock. The 18 runs are
// the fast ticks in 100000 us, and the host's clock stays where the jump put it.
TEST_F(TimerInTheMachine, RoutineThatPumpsOrWaitsDoesNotRecurse) {
    int runs = 0;
    timer().hook(platform::pitDivisorFast, [&] {
        ++runs;
        platform::biosTicks();
        platform::waitTicks(5);
    });
    jumpTo(100000);
    EXPECT_EQ(runs, 18);
    EXPECT_EQ(m.host().nowUs(), 100000u);
}

TEST_F(TimerInTheMachine, WaitTicksSleepsOnTheVirtualClock) {
    const uint32_t start = platform::biosTicks();
    const int pollsBefore = m.host().polls();
    platform::waitTicks(18);
    EXPECT_EQ(platform::biosTicks(), start + 18);
    // Between tick 18 and tick 19: the wait reaches its last tick and does not sleep on to the
    // next.
    EXPECT_GE(m.host().nowUs(), 18 * 54925u);
    EXPECT_LT(m.host().nowUs(), 19 * 54925u);
    // Asleep through the ticks in between: one wait, not one a tick, and no spin.
    EXPECT_LE(m.host().polls() - pollsBefore, 4);
    EXPECT_EQ(m.host().waits(), 1);
}

TEST_F(TimerInTheMachine, AKeyPollWithoutKeysSleepsUntilInputAndResumesAtTheTickAfterIt) {
    // A key poll: one key a tick, nothing to do with an empty buffer.
    platform::Keyboard& keys = m.machine().keyboard();
    std::vector<uint32_t> takenAt;
    int calls = 0;
    timer().hook(
        platform::pitDivisorBios,
        [&] {
            ++calls;
            if (keys.hasKey()) {
                keys.take();
                takenAt.push_back(timer().biosTicks());
            }
        },
        [&] { return keys.hasKey(); });

    // Three keys at once in tick 10, after a sleep through the ticks before:
    // the pump settles the idle poll before it hands the keys over.
    for (int i = 0; i < 3; ++i) m.host().typeKey(0x1E, 'a', 0, 10 * 54926 + 1000);
    // An idle poll has a deadline of UINT64_MAX, so the sleep is capped at one second from now.
    // The limit of 20 ticks ends the loop if the keys never get taken.
    while (takenAt.size() < 3 && m.host().nowUs() < 20 * 54926)
        m.machine().idleUntil(std::min(timer().nextRoutineDeadlineUs(), m.host().nowUs() + 1000000));
    EXPECT_EQ(takenAt, (std::vector<uint32_t>{11, 12, 13})) << "one a tick, from the tick after the input";
    EXPECT_EQ(calls, 3) << "the ticks slept through were not run late";
    // One sleep up to the input and one for each of the three ticks after it fit within this
    // bound.
    EXPECT_LE(m.host().waits(), 5) << "asleep, not woken at every tick";
}

// The key at 20000 us comes before even the first tick at 54926. It may interrupt the sleep, but
// the wait has to go on until two ticks have passed.
TEST_F(TimerInTheMachine, WaitWakesForInputButStillWaitsItsTicks) {
    m.host().typeKey(0x1E, 'a', 0, 20000);
    platform::waitTicks(2);
    EXPECT_EQ(platform::biosTicks(), 2u);
}

}  // namespace
