#include <gtest/gtest.h>

#include "platform/clock/Timer.h"
#include "platform/host/headless/HeadlessMachine.h"
#include "platform/sound/Speaker.h"

namespace {

class SpeakerTest : public ::testing::Test {
protected:
    platform::Speaker& speaker() { return m.machine().speaker(); }
    void playOut() {
        while (platform::tonesPlaying()) m.machine().idle();
    }
    platform::testing::HeadlessMachine m;
};

TEST_F(SpeakerTest, SequencePlaysInTheBackgroundAtTheToneRate) {
    const uint16_t effect[] = {100, 1, 200, 2, 19, 1, 0, 99};
    ASSERT_TRUE(platform::playTones(effect));
    EXPECT_TRUE(platform::tonesPlaying()) << "the program goes on at once";
    playOut();
    const auto& tones = m.host().tones();
    ASSERT_EQ(tones.size(), 3u);
    // Ticks of 16384 / 1193182 s fall at 13732, 27463 and 41195 us.
    EXPECT_EQ(tones[0].frequencyHz, 100u);
    EXPECT_EQ(tones[0].startUs, 0u);
    EXPECT_EQ(tones[0].lengthUs, 13732u);
    EXPECT_EQ(tones[1].frequencyHz, 200u);
    EXPECT_EQ(tones[1].startUs, 13732u);
    EXPECT_EQ(tones[1].lengthUs, 41195u - 13732u);
    EXPECT_EQ(tones[2].startUs, 41195u);
    EXPECT_FALSE(tones[2].sounding);
}

TEST_F(SpeakerTest, RepeatedNotesEachStartAnew) {
    const uint16_t effect[] = {249, 1, 249, 1, 249, 1, 0};
    platform::playTones(effect);
    playOut();
    const auto& tones = m.host().tones();
    ASSERT_EQ(tones.size(), 3u);
    for (const auto& t : tones) EXPECT_EQ(t.frequencyHz, 249u);
}

TEST_F(SpeakerTest, RequestWhilePlayingIsIgnored) {
    const uint16_t first[] = {300, 3, 0};
    const uint16_t second[] = {500, 1, 0};
    ASSERT_TRUE(platform::playTones(first));
    EXPECT_FALSE(platform::playTones(second));
    playOut();
    ASSERT_EQ(m.host().tones().size(), 1u);
    EXPECT_EQ(m.host().tones()[0].frequencyHz, 300u);
    EXPECT_TRUE(platform::playTones(second)) << "free again once done";
}

TEST_F(SpeakerTest, IdleProgramIsNotWokenByTheTonePlayer) {
    const uint16_t effect[] = {440, 2, 0};
    platform::playTones(effect);
    playOut();
    const int waits = m.host().waits();
    const uint64_t t = m.host().nowUs();
    while (m.host().nowUs() < t + 1000000) m.machine().idle();
    EXPECT_LE(m.host().waits() - waits, 19) << "only the 18.2 Hz clock should wake it";
}

TEST_F(SpeakerTest, ToneNowAndStop) {
    platform::sound(5);
    m.host().advance(1000);
    platform::noSound();
    ASSERT_EQ(m.host().tones().size(), 1u);
    EXPECT_EQ(m.host().tones()[0].frequencyHz, platform::speakerLowestHz);
    EXPECT_EQ(m.host().tones()[0].lengthUs, 1000u);

    const uint16_t effect[] = {600, 50, 700, 50, 0};
    platform::playTones(effect);
    m.host().advance(20000);
    m.machine().pump();
    platform::stopTones();
    EXPECT_FALSE(platform::tonesPlaying());
    const auto& tones = m.host().tones();
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_FALSE(tones.back().sounding);
    EXPECT_EQ(tones.back().lengthUs, 20000u);
}

TEST_F(SpeakerTest, SequenceWithoutNotesPlaysNothing) {
    const uint16_t empty[] = {0};
    const uint16_t silentNote[] = {400, 0, 0};
    EXPECT_TRUE(platform::playTones(empty));
    EXPECT_TRUE(platform::playTones(silentNote));
    EXPECT_FALSE(platform::tonesPlaying());
    EXPECT_TRUE(m.host().tones().empty());
}

}  // namespace
