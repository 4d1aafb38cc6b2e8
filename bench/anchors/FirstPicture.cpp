// Start-up to the first picture of a program, as a user sees it: starts
// COMMAND and prints the milliseconds from the start until the server
// first receives drawing into a top-level window of at least 100 x 100
// pixels after it was mapped, then waits for COMMAND to end and exits
// with its status.
//   first_picture COMMAND [ARGS...]
// Prints "none" when no picture came within 20 s.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace {

uint64_t nowUs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint64_t>(t.tv_sec) * 1'000'000 + static_cast<uint64_t>(t.tv_nsec) / 1000;
}

int waitFor(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) < 0) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_picture COMMAND [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (d == nullptr || !XDamageQueryExtension(d, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_picture: needs a display with the DAMAGE extension\n");
        return 2;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    const uint64_t start = nowUs();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(d));
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const int fd = ConnectionNumber(d);
    while (nowUs() - start < 20'000'000) {
        if (XPending(d) == 0) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 100);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify && e.xmap.event == DefaultRootWindow(d)) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(d, e.xmap.window, &a) && a.width >= 100 && a.height >= 100)
                XDamageCreate(d, e.xmap.window, XDamageReportNonEmpty);
        } else if (e.type == damageEvent + XDamageNotify) {
            std::printf("%.1f\n", static_cast<double>(nowUs() - start) / 1000.0);
            std::fflush(stdout);
            XCloseDisplay(d);
            return waitFor(child);
        }
    }
    std::printf("none\n");
    std::fflush(stdout);
    XCloseDisplay(d);
    return waitFor(child);
}
