#include "platform/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

constexpr std::array<int, 4> handledSignals{SIGTERM, SIGINT, SIGHUP, SIGPIPE};
std::array<struct sigaction, handledSignals.size()> g_previous{};
bool g_installed = false;
// The self-pipe: the handler sets the flag, then writes a byte; a sleeping
// host polls the read end and empties it.
int g_wake[2] = {-1, -1};

void onStopSignal(int) {
    const int saved = errno;
    g_stopSignal = 1;
    if (g_wake[1] >= 0) {
        const char byte = 1;
        // A full pipe already wakes; nothing else can go wrong here.
        [[maybe_unused]] const ssize_t written = write(g_wake[1], &byte, 1);
    }
    errno = saved;
}

void openWakePipe() {
    if (g_wake[0] >= 0) return;
    if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
}

}  // namespace

void installStopSignals() {
    openWakePipe();
    for (size_t i = 0; i < handledSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = handledSignals[i] == SIGPIPE ? SIG_IGN : onStopSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted waits go on; the pump sees the flag at its next round.
        action.sa_flags = SA_RESTART;
        sigaction(handledSignals[i], &action, g_installed ? nullptr : &g_previous[i]);
    }
    g_installed = true;
}

int stopSignalWakeFd() { return g_wake[0]; }

void removeStopSignals() {
    if (!g_installed) return;
    for (size_t i = 0; i < handledSignals.size(); ++i) sigaction(handledSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}

bool takeStopSignal() {
    if (g_stopSignal == 0) return false;
    g_stopSignal = 0;
    return true;
}

}  // namespace platform
