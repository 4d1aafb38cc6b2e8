#include "platform/host/sdl/SdlAudio.h"

#include <SDL2/SDL.h>

#include "platform/host/sdl/QuietAlsa.h"

namespace host::sdl {

SdlAudio::~SdlAudio() { close(); }

void SdlAudio::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    generator_.reset();
    paused_ = true;
    failed_ = false;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

bool SdlAudio::open() {
    if (device_ != 0) return true;
    if (failed_) return false;
    failed_ = true;  // one attempt: a machine without sound stays silent quietly
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 10 ms: a tone starts and ends when the program says
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ; SDL converts format and channels for us.
    const QuietAlsa quiet;  // no card: ALSA's own error lines are noise
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) return false;
    generator_ = std::make_unique<ToneGenerator>(have.freq);
    device_ = device;
    failed_ = false;
    return true;
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const size_t count = bytes > 0 ? static_cast<size_t>(bytes) / sizeof(float) : 0;
    if (audio->generator_) audio->generator_->render(reinterpret_cast<float*>(stream), count);
}

void SdlAudio::setTone(uint32_t hz) {
    if (hz == 0 && device_ == 0) return;
    if (!open()) return;
    generator_->setFrequency(hz);
    if (generator_->frequency() != 0 && paused_) {
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
}

void SdlAudio::settle() {
    if (device_ == 0 || paused_) return;
    if (generator_->frequency() == 0 && generator_->silent()) {
        SDL_PauseAudioDevice(device_, 1);
        paused_ = true;
    }
}

}  // namespace host::sdl
