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

// The connection of `window` to the X server, or -1 where it is no X11 window.
int x11Connection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return -1;
    return ConnectionNumber(info.info.x11.display);
}

}  // namespace

bool x11Readable(SDL_Window* window) {
    pollfd fd{x11Connection(window), POLLIN, 0};
    return fd.fd < 0 || poll(&fd, 1, 0) != 0;
}

Woken waitForX11Input(SDL_Window* window, int wakeFd, int presentFd, int timeoutMs, bool pumpFirst) {
    const int connection = x11Connection(window);
    if (connection < 0) return Woken::notX11;
    // Moves what Xlib has already read into SDL's queue and sends our
    // requests; after it the socket is all there is to wait on.
    if (pumpFirst) SDL_PumpEvents();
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
