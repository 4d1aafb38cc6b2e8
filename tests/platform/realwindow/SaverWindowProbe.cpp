// What the screen saver asks of the SDL host, in a process of its own for
// the saver-window tests: full screen (--fullscreen) or inside a window
// another program owns (--adopt ID, 0 for the root window), a page of the
// desktop's size, first whole, then with twenty small squares redrawn;
// then it waits for the end. It reports on stdout what the tests check,
// among it the way the frames go to the window ("shared image" or "SDL
// surface": SAVANNA_PRESENT=sdl asks for the second).
// Exit codes: 0 ended by a quit, 2 usage, 3 no window, 4 no desktop size.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/sdl/ForeignWindow.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/WindowImage.h"
#include "tests/platform/realwindow/SaverPattern.h"

namespace {

bool quitIn(const std::vector<host::HostEvent>& events) {
    for (const host::HostEvent& e : events) {
        if (e.type == host::HostEventType::quit) return true;
    }
    return false;
}

// Polls and sleeps until `untilUs`; true when a quit arrived.
bool idleUntil(host::SdlHost& h, uint64_t untilUs) {
    std::vector<host::HostEvent> events;
    while (true) {
        events.clear();
        h.poll(events);
        if (quitIn(events)) return true;
        if (h.nowUs() >= untilUs) return false;
        h.waitUntil(untilUs);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool fullscreen = argc == 2 && std::strcmp(argv[1], "--fullscreen") == 0;
    const bool adopt = argc == 3 && std::strcmp(argv[1], "--adopt") == 0;
    if (!fullscreen && !adopt) {
        std::fprintf(stderr, "usage: saver_window_probe --fullscreen | --adopt WINDOW-ID\n");
        return 2;
    }
    host::WindowSetup setup;
    setup.title = "saverprobe";
    setup.foreignWindows = host::sdl::makeX11ForeignWindows;
    setup.windowImage = host::sdl::makeX11WindowImage;
    host::SdlHost h(setup);
    if (adopt) {
        if (!h.adoptWindow(std::strtoull(argv[2], nullptr, 0))) {
            std::printf("no window: %s\n", h.displayError().c_str());
            return 3;
        }
    } else {
        h.setFullscreen(true);
    }
    int w = 0, hgt = 0;
    if (!h.desktopSize(w, hgt)) {
        std::printf("no desktop size: %s\n", h.displayError().c_str());
        return 4;
    }
    std::printf("size %d %d\n", w, hgt);
    std::fflush(stdout);

    realwindow::SaverPattern page(w, hgt);
    h.present(page.frame({0, 0, w - 1, hgt - 1}, true));
    std::printf("%s\n", h.presentsThroughSharedImage() ? "shared image" : "SDL surface");
    std::fflush(stdout);
    if (idleUntil(h, h.nowUs() + 300000)) return 0;
    page.drawSquares();
    h.present(page.frame(page.squares, false));
    std::printf("squares shown\n");
    std::fflush(stdout);
    // A saver idles between ticks far longer than this wait; an end must
    // wake it.
    while (!idleUntil(h, h.nowUs() + 60000000)) {}
    std::printf("quit\n");
    std::fflush(stdout);
    return 0;
}
