/*
 * Plays a tone sequence without blocking: playTones copies the pairs and starts the first note,
 * then the hooked onTick counts each note down and starts the next until stopTones unhooks it. A
 * nonzero hookId_ is what marks a sequence as playing. The free functions at the end forward to
 * the current machine's speaker.
 */
#include "platform/sound/Speaker.h"

#include <algorithm>
#include <utility>

#include "platform/Machine.h"
#include "platform/clock/Timer.h"

namespace platform {

Speaker::Speaker(ToneOut setTone, Timer& timer) : setTone_(std::move(setTone)), timer_(timer) {}

Speaker::~Speaker() {
    // The hooked routine captures this, so it must not outlive the speaker.
    if (hookId_ != 0) timer_.unhook(hookId_);
}

// A frequency of 0 is raised to the lowest pitch as well; only noSound gives silence.
void Speaker::sound(uint32_t frequencyHz) { setTone_(std::max(frequencyHz, speakerLowestHz)); }

void Speaker::noSound() { setTone_(0); }

bool Speaker::playTones(const uint16_t* pairs) {
    if (tonesPlaying() || pairs == nullptr) return false;
    notes_.clear();
    for (const uint16_t* p = pairs; p[0] != 0; p += 2) {
        // A note of no length would sound for no time at all.
        if (p[1] == 0) continue;
        notes_.push_back(p[0]);
        notes_.push_back(p[1]);
    }
    // Nothing is hooked here, so tonesPlaying stays false although the request counts as accepted.
    if (notes_.empty()) return true;
    note_ = 0;
    startNote();
    hookId_ = timer_.hook(pitDivisorTones, [this] { onTick(); });
    return true;
}

void Speaker::startNote() {
    sound(notes_[note_]);
    ticksLeft_ = notes_[note_ + 1];
}

void Speaker::onTick() {
    // A note of 3 ticks counts 2, 1, 0 and gives way on the third tick.
    if (--ticksLeft_ > 0) return;
    note_ += 2;
    if (note_ < notes_.size()) {
        startNote();
        return;
    }
    stopTones();
}

void Speaker::stopTones() {
    if (hookId_ != 0) timer_.unhook(hookId_);
    hookId_ = 0;
    notes_.clear();
    noSound();
}

void sound(uint32_t frequencyHz) { machine().speaker().sound(frequencyHz); }
void noSound() { machine().speaker().noSound(); }
bool playTones(const uint16_t* pairs) { return machine().speaker().playTones(pairs); }
bool tonesPlaying() {
    Machine& m = machine();
    m.pump();
    return m.speaker().tonesPlaying();
}
void stopTones() { machine().speaker().stopTones(); }

}  // namespace platform
