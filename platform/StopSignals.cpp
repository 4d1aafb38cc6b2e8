#include "platform/StopSignals.h"

#include <array>
#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

constexpr std::array<int, 4> kSignals{SIGTERM, SIGINT, SIGHUP, SIGPIPE};
std::array<struct sigaction, kSignals.size()> g_previous{};
bool g_installed = false;

void onStopSignal(int) { g_stopSignal = 1; }

}  // namespace

void installStopSignals() {
    for (size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action{};
        action.sa_handler = kSignals[i] == SIGPIPE ? SIG_IGN : onStopSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted waits go on; the pump sees the flag at its next round.
        action.sa_flags = SA_RESTART;
        sigaction(kSignals[i], &action, g_installed ? nullptr : &g_previous[i]);
    }
    g_installed = true;
}

void removeStopSignals() {
    if (!g_installed) return;
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}

bool takeStopSignal() {
    if (g_stopSignal == 0) return false;
    g_stopSignal = 0;
    return true;
}

}  // namespace platform
