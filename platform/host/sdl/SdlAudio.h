#pragma once
// The speaker through SDL audio. The device is opened on the first tone
// and paused again once a tone has faded out, so a silent program keeps
// no audio thread busy. A machine without sound just stays silent.

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <memory>

#include "platform/host/sdl/ToneGenerator.h"

namespace host::sdl {

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void setTone(uint32_t hz);
    // Closes the device and lets go of SDL audio; a later tone opens it again.
    void close();
    // Called at the host's pump points: pauses a device that has gone quiet.
    void settle();
    // Whether the device is playing (a tone, or the fade after one).
    bool running() const { return device_ != 0 && !paused_; }

private:
    bool open();
    static void callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    bool failed_ = false;
    bool paused_ = true;
    bool subsystem_ = false;
    std::unique_ptr<ToneGenerator> generator_;
};

}  // namespace host::sdl
