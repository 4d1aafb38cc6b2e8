/*
 * Records each change of the speaker with its time and compares the whole list with the expected
 * one. A sequence is a row of frequency and length pairs ended by 0, played in the background by a
 * routine hooked to the timer while it lasts. The fixture runs speaker and timer on a clock the
 * test sets; the last test sends a tone through a whole machine to the host and checks that
 * nothing keeps waking the program afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/clock/Timer.h"
#include "platform/host/headless/HeadlessMachine.h"
#include "platform/sound/Speaker.h"

namespace {

// One change of the speaker: from `atUs` on, `hz` (0 is silence).
struct Tone {
    uint64_t atUs;
    uint32_t hz;
    // Lets whole lists of tones be compared in one check.
    bool operator==(const Tone&) const = default;
};

void PrintTo(const Tone& t, std::ostream* os) { *os << t.hz << " Hz at " << t.atUs; }

// The speaker alone, on a timer whose clock the test sets.
class SpeakerTest : public ::testing::Test {
protected:
    // Runs the timer from tick to tick until the sequence ends, as the pumps
    // of an idle program would.
    void playOut() {
        while (speaker.tonesPlaying() && now_ < 10000000) {
            now_ = timer.nextRoutineDeadlineUs();
            timer.advance(now_);
        }
    }
    // The order of these members matters: the timer reads the clock, and the speaker uses the
    // timer and the list, so each must exist before its user and be destroyed after it.
    uint64_t now_ = 0;
    platform::Timer timer{[this] { return now_; }};
    std::vector<Tone> tones;
    platform::Speaker speaker{[this](uint32_t hz) { tones.push_back({now_, hz}); }, timer};
};

TEST_F(SpeakerTest, SequencePlaysInTheBackgroundAtTheToneRate) {
    // 100 Hz for one tick, 200 Hz for two, 19 Hz for one. The 0 ends the sequence, so the 99 after
    // it is not read.
    const uint16_t effect[] = {100, 1, 200, 2, 19, 1, 0, 99};
    ASSERT_TRUE(speaker.playTones(effect));
    EXPECT_TRUE(speaker.tonesPlaying()) << "the program goes on at once";
    playOut();
    // Ticks of 16384 / 1193182 s fall at 13732, 27463, 41195 and 54926 us.
    EXPECT_EQ(tones, (std::vector<Tone>{{0, 100}, {13732, 200}, {41195, 19}, {54926, 0}}));
    EXPECT_EQ(timer.nextRoutineDeadlineUs(), UINT64_MAX) << "the player unhooked itself";
}

// Equal notes in a row set the speaker again each time. Without that, three notes of one tick
// would be heard and recorded as one note of three.
TEST_F(SpeakerTest, RepeatedNotesEachStartAnew) {
    const uint16_t effect[] = {249, 1, 249, 1, 249, 1, 0};
    speaker.playTones(effect);
    playOut();
    EXPECT_EQ(tones, (std::vector<Tone>{{0, 249}, {13732, 249}, {27463, 249}, {41195, 0}}));
}

// A second request returns false and neither replaces nor follows the first, whose three ticks
// still end at 41195 us.
TEST_F(SpeakerTest, RequestWhilePlayingIsIgnored) {
    const uint16_t first[] = {300, 3, 0};
    const uint16_t second[] = {500, 1, 0};
    ASSERT_TRUE(speaker.playTones(first));
    EXPECT_FALSE(speaker.playTones(second));
    playOut();
    EXPECT_EQ(tones, (std::vector<Tone>{{0, 300}, {41195, 0}}));
    EXPECT_TRUE(speaker.playTones(second)) << "free again once done";
}

TEST_F(SpeakerTest, ToneNowAndStop) {
    // 5 Hz is below what the speaker accepts and is raised to the lowest frequency.
    speaker.sound(5);
    now_ = 1000;
    speaker.noSound();
    EXPECT_EQ(tones, (std::vector<Tone>{{0, platform::speakerLowestHz}, {1000, 0}}));

    tones.clear();
    // Fifty ticks last about 687 ms, so the stop at 20000 us falls within the first note. Silence
    // follows at once, 700 Hz is never set, and the routine is unhooked.
    const uint16_t effect[] = {600, 50, 700, 50, 0};
    speaker.playTones(effect);
    now_ = 20000;
    timer.advance(now_);
    speaker.stopTones();
    EXPECT_FALSE(speaker.tonesPlaying());
    EXPECT_EQ(tones, (std::vector<Tone>{{1000, 600}, {20000, 0}}));
    EXPECT_EQ(timer.nextRoutineDeadlineUs(), UINT64_MAX);
}

// A sequence with nothing to play is accepted and over at once, without even a change to silence;
// a note of length 0 is skipped. Only a null sequence is refused.
TEST_F(SpeakerTest, SequenceWithoutNotesPlaysNothing) {
    const uint16_t empty[] = {0};
    const uint16_t silentNote[] = {400, 0, 0};
    EXPECT_TRUE(speaker.playTones(empty));
    EXPECT_TRUE(speaker.playTones(silentNote));
    EXPECT_FALSE(speaker.playTones(nullptr));
    EXPECT_FALSE(speaker.tonesPlaying());
    EXPECT_TRUE(tones.empty());
}

// The free functions and the pump, on a whole headless machine.
TEST(SpeakerInTheMachine, TonesReachTheHostAndAnIdleProgramIsNotWokenAfterThem) {
    platform::testing::HeadlessMachine m;
    const uint16_t effect[] = {440, 2, 0};
    ASSERT_TRUE(platform::playTones(effect));
    while (platform::tonesPlaying()) m.machine().idle();
    // The host keeps the tone as one finished record: two ticks of the player make 27463 us.
    ASSERT_EQ(m.host().tones().size(), 1u);
    EXPECT_EQ(m.host().tones()[0].frequencyHz, 440u);
    EXPECT_EQ(m.host().tones()[0].lengthUs, 27463u);
    EXPECT_FALSE(m.host().tones()[0].sounding);

    // The clock ticks 18.2 times a second, so one second allows 19 wakes. A player left hooked
    // would add about 72 more.
    const int waits = m.host().waits();
    const uint64_t t = m.host().nowUs();
    while (m.host().nowUs() < t + 1000000) m.machine().idle();
    EXPECT_LE(m.host().waits() - waits, 19) << "only the 18.2 Hz clock should wake it";
}

}  // namespace
