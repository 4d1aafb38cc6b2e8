#pragma once
// Sleeping until there is something to do. SDL's own wait cannot be woken by
// a signal, so with it a program would have to wake now and then only to
// look for one; this waits on the X connection and on the wake descriptor
// together.

#include <cstdint>

struct SDL_Window;

namespace host::sdl {

enum class Woken {
    notX11,   // the window is no X11 window: nothing was waited for
    input,    // the X server sent something, or SDL's queue holds events
    other,    // the wake descriptor or the time, and nothing from the server
    present,  // only `presentFd`
};
// Until the X server sends something for `window`, `wakeFd` or `presentFd`
// (each when not -1) becomes readable, or `timeoutMs` pass. What was
// already read from the server ends the wait at once: it is moved into
// SDL's queue before the wait, by a pump with `pumpFirst` (which also sends
// what SDL's calls have left unsent) or where Xlib's queue holds events.
Woken waitForX11Input(SDL_Window* window, int wakeFd, int presentFd, int timeoutMs, bool pumpFirst);
// Whether the X server has sent `window`'s connection something SDL has not
// taken: unread in the socket, or read by Xlib into its queue (true, too,
// where the window is no X11 window: nothing can be known).
bool x11InputWaiting(SDL_Window* window);
// Until `wakeFd` or `presentFd` (each when not -1) becomes readable or
// `timeoutUs` pass (no input to wait for).
Woken waitForWake(int wakeFd, int presentFd, uint64_t timeoutUs);

}  // namespace host::sdl
