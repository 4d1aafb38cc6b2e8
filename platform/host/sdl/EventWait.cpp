#include "platform/host/sdl/EventWait.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace host::sdl {

namespace {

// The wake descriptor only says "look": what it holds is dropped.
void empty(int fd) {
    char buffer[64];
    while (read(fd, buffer, sizeof buffer) > 0) {}
}

int pollFor(pollfd* fds, int count, int wakeIndex, int timeoutMs) {
    const int ready = poll(fds, static_cast<nfds_t>(count), timeoutMs);
    if (ready > 0 && wakeIndex >= 0 && (fds[wakeIndex].revents & POLLIN) != 0) empty(fds[wakeIndex].fd);
    return ready;
}

// The connection of `window` to the X server, or null where it is no X11 window.
Display* x11Display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

// Events Xlib has read from the socket and SDL not yet taken: any call
// that waited for a reply on SDL's connection may have read them. The
// length of Xlib's queue, read from the display as ConnectionNumber is.
bool readByXlib(Display* display) { return QLength(display) != 0; }

}  // namespace

bool x11InputWaiting(SDL_Window* window) {
    Display* display = x11Display(window);
    if (display == nullptr) return true;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    return readByXlib(display) || poll(&fd, 1, 0) != 0;
}

Woken waitForX11Input(SDL_Window* window, int wakeFd, int presentFd, int timeoutMs, bool pumpFirst) {
    Display* display = x11Display(window);
    if (display == nullptr) return Woken::notX11;
    const int connection = ConnectionNumber(display);
    // Moves what Xlib has already read into SDL's queue and sends our
    // requests; after it the socket is all there is to wait on.
    if (pumpFirst || readByXlib(display)) SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return Woken::input;
    // Unused entries (fd -1) are skipped by poll.
    pollfd fds[3] = {{connection, POLLIN, 0}, {wakeFd, POLLIN, 0}, {presentFd, POLLIN, 0}};
    const int ready = pollFor(fds, 3, wakeFd >= 0 ? 1 : -1, timeoutMs);
    // An interrupted wait may have been a signal that only a pump reports.
    if (ready < 0 || fds[0].revents != 0) return Woken::input;
    return ready > 0 && fds[2].revents != 0 && fds[1].revents == 0 ? Woken::present : Woken::other;
}

Woken waitForWake(int wakeFd, int presentFd, uint64_t timeoutUs) {
    if (wakeFd < 0 && presentFd < 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(timeoutUs));
        return Woken::input;
    }
    pollfd fds[2] = {{wakeFd, POLLIN, 0}, {presentFd, POLLIN, 0}};
    const int ready = pollFor(fds, 2, wakeFd >= 0 ? 0 : -1, static_cast<int>((timeoutUs + 999) / 1000));
    return ready > 0 && fds[1].revents != 0 && fds[0].revents == 0 ? Woken::present : Woken::input;
}

}  // namespace host::sdl
