#pragma once
// The PC speaker: a tone switched on and off at once, and a background
// player for tone sequences driven by the timer at 72.8 Hz.
//
// The player's timer routine is hooked only while a sequence plays, so an
// idle program is not woken 73 times a second for nothing.

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Timer;

// The lowest pitch the speaker's timer channel can make.
inline constexpr uint32_t speakerLowestHz = 19;

class Speaker {
public:
    // `setTone` sounds a square wave of that pitch, or silence for 0 (the
    // host's speaker); the player counts its notes in `timer`'s ticks.
    using ToneOut = std::function<void(uint32_t frequencyHz)>;
    Speaker(ToneOut setTone, Timer& timer);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // A tone now, until noSound. Pitches below the lowest give the lowest.
    void sound(uint32_t frequencyHz);
    void noSound();

    // Plays (frequency Hz, duration in ticks of 1/72.8 s) pairs, ended by a
    // frequency of 0, in the background; the sequence is copied. Every note
    // restarts the tone, even one of the same pitch as the last. A request
    // while a sequence still plays is ignored (returns false); a sequence
    // with no notes plays nothing.
    bool playTones(const uint16_t* pairs);
    bool tonesPlaying() const { return hookId_ != 0; }
    // Ends the sequence and silences the speaker.
    void stopTones();

private:
    void startNote();
    void onTick();

    ToneOut setTone_;
    Timer& timer_;
    std::vector<uint16_t> notes_;  // pairs
    size_t note_ = 0;
    int ticksLeft_ = 0;
    int hookId_ = 0;
};

// Shorthands on the current machine.
void sound(uint32_t frequencyHz);
void noSound();
bool playTones(const uint16_t* pairs);
bool tonesPlaying();
void stopTones();

}  // namespace platform
