#include "platform/host/sdl/ToneGenerator.h"

#include <algorithm>

namespace host::sdl {

namespace {
constexpr int kRampMs = 3;
}

ToneGenerator::ToneGenerator(int sampleRate)
    : sampleRate_(std::max(sampleRate, 1)),
      rampStep_(1.0f / std::max(1.0f, static_cast<float>(sampleRate_) * kRampMs / 1000.0f)) {}

void ToneGenerator::setFrequency(uint32_t hz) {
    // Above half the sample rate the wave cannot be played, only aliased;
    // the speaker's highest pitches were inaudible anyway.
    if (hz * 2 >= static_cast<uint32_t>(sampleRate_) || hz > 1000000) hz = 0;
    target_.store(hz, std::memory_order_relaxed);
    if (hz != 0) silent_.store(false, std::memory_order_relaxed);
}

void ToneGenerator::render(float* out, size_t count) {
    const uint32_t target = target_.load(std::memory_order_relaxed);
    for (size_t i = 0; i < count; ++i) {
        if (gain_ == 0.0f && playing_ != target) {
            // From silence a tone starts at the beginning of its period.
            playing_ = target;
            phase_ = 0.0;
        }
        if (playing_ == 0) {
            out[i] = 0.0f;
            continue;
        }
        if (target == 0) {
            gain_ = std::max(0.0f, gain_ - rampStep_);
        } else {
            gain_ = std::min(1.0f, gain_ + rampStep_);
        }
        out[i] = (phase_ < 0.5 ? kAmplitude : -kAmplitude) * gain_;

        const double before = phase_;
        phase_ += static_cast<double>(playing_) / sampleRate_;
        const bool crossedMiddle = before < 0.5 && phase_ >= 0.5;
        const bool wrapped = phase_ >= 1.0;
        if (wrapped) phase_ -= 1.0;
        // A new pitch takes over at an edge, where the wave jumps anyway.
        if (target != 0 && target != playing_ && (crossedMiddle || wrapped)) {
            playing_ = target;
            phase_ = crossedMiddle && !wrapped ? 0.5 : 0.0;
        }
        if (gain_ == 0.0f && target == 0) playing_ = 0;
    }
    silent_.store(playing_ == 0 && target_.load(std::memory_order_relaxed) == 0, std::memory_order_relaxed);
}

}  // namespace host::sdl
