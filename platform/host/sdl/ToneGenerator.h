#pragma once
// The PC speaker as a sound card hears it: a square wave of the pitch last
// asked for. Starts and stops fade over a few milliseconds and pitch
// changes wait for the wave's next edge, so tones never click.
// setFrequency may be called from any thread; render runs on the audio one.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace host::sdl {

class ToneGenerator {
public:
    explicit ToneGenerator(int sampleRate);

    void setFrequency(uint32_t hz);
    uint32_t frequency() const { return target_.load(std::memory_order_relaxed); }
    // Fills `out` with mono samples in -1..1.
    void render(float* out, size_t count);
    // True once a stop has faded out completely and no tone is asked for.
    bool silent() const { return silent_.load(std::memory_order_relaxed); }

    static constexpr float kAmplitude = 0.2f;

private:
    int sampleRate_;
    float rampStep_;
    std::atomic<uint32_t> target_{0};
    std::atomic<bool> silent_{true};
    // Audio-thread state.
    uint32_t playing_ = 0;
    double phase_ = 0.0;  // 0..1 through one period; high in the first half
    float gain_ = 0.0f;
};

}  // namespace host::sdl
