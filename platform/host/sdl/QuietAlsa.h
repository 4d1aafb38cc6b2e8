#pragma once
// ALSA prints its own errors on standard error. On a machine with no sound
// card, SDL's try at ALSA's default device makes eight lines of them
// ("cannot find card '0'" and what follows from it), which say nothing a
// silent program needs to say. While a QuietAlsa lives, the ALSA library SDL
// has loaded keeps its errors to itself if it knows no card; with a card,
// or when SDL plays through anything else, nothing changes.

namespace host::sdl {

class QuietAlsa {
public:
    // Call with SDL's audio started, before opening a device.
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library_ = nullptr;  // our reference to the library SDL loaded
};

}  // namespace host::sdl
