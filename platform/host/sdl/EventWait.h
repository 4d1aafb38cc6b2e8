#pragma once
// Sleeping until there is something to do. SDL's own wait cannot be woken by
// a signal, so with it a program would have to wake now and then only to
// look for one; this waits on the X connection and on the wake descriptor
// together.

#include <cstdint>

struct SDL_Window;

namespace host::sdl {

// Until the X server sends something for `window`, `wakeFd` (when not -1)
// becomes readable, or `timeoutMs` pass. What was already read from the
// server ends the wait at once. False, without waiting, when the window is
// no X11 window.
bool waitForX11Input(SDL_Window* window, int wakeFd, int timeoutMs);
// Until `wakeFd` becomes readable or `timeoutUs` pass (no window to wait on).
void waitForWake(int wakeFd, uint64_t timeoutUs);

}  // namespace host::sdl
