#include "platform/host/sdl/QuietAlsa.h"

#include <SDL2/SDL_audio.h>
#include <dlfcn.h>

#include <cstring>

namespace host::sdl {

namespace {

// ALSA's error handler and the two calls used here, as libasound declares them.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);
using NextCard = int (*)(int* card);

void ignoreError(const char*, int, const char*, int, const char*, ...) {}

SetErrorHandler setErrorHandlerOf(void* library) {
    return reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
}

}  // namespace

QuietAlsa::QuietAlsa() {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::strcmp(driver, "alsa") != 0) return;
    // Only the library SDL has already loaded: nothing new comes into the process.
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return;
    const SetErrorHandler setErrorHandler = setErrorHandlerOf(library);
    const auto nextCard = reinterpret_cast<NextCard>(dlsym(library, "snd_card_next"));
    int card = -1;
    if (setErrorHandler == nullptr || nextCard == nullptr || nextCard(&card) != 0 || card >= 0) {
        dlclose(library);
        return;
    }
    setErrorHandler(&ignoreError);
    library_ = library;
}

QuietAlsa::~QuietAlsa() {
    if (library_ == nullptr) return;
    // No handler is ALSA's own printing again.
    setErrorHandlerOf(library_)(nullptr);
    dlclose(library_);
}

}  // namespace host::sdl
