// The SDL host's waits on a virtual X server: events that Xlib has read
// from SDL's connection already (a call that waited for a reply there
// reads on past them) are in no socket a poll of the descriptor sees; the
// host must take them at its next poll all the same.

#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/WindowImage.h"
#include "tests/platform/realwindow/SaverPattern.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/VirtualDisplay.h"

// Last: its macros (None, Bool, Status...) would clash with the headers above.
#include <X11/Xlib.h>

// SDL's X11 video starts libdbus here, in the test's own process, whose
// global state outlives it by design (the programs' runs are given the
// same suppression).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

bool hasClose(const std::vector<host::HostEvent>& events) {
    for (const host::HostEvent& e : events)
        if (e.type == host::HostEventType::close) return true;
    return false;
}

TEST(SdlHostWait, EventsXlibHasAlreadyReadAreTakenAtTheNextPoll) {
    char dir[] = "/tmp/sdlwait-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    realwindow::VirtualDisplay display;
    ASSERT_TRUE(display.start(dir, "640x480x24")) << "Xvfb (package xvfb) did not start";
    ::setenv("DISPLAY", display.name().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    int wake[2];
    ASSERT_EQ(::pipe2(wake, O_NONBLOCK | O_CLOEXEC), 0);
    {
        host::WindowSetup setup;
        setup.title = "waittest";
        setup.windowImage = host::sdl::makeX11WindowImage;
        host::SdlHost h(setup);
        h.wakeOnReadable(wake[0]);
        realwindow::SaverPattern page(320, 200);
        h.present(page.frame({0, 0, 319, 199}, true));
        ASSERT_TRUE(h.windowOpen()) << h.displayError();
        // The window shown and everything about it taken: the host has
        // pumped, and waits on the socket alone since.
        std::vector<host::HostEvent> events;
        for (const uint64_t until = h.nowUs() + 500000; h.nowUs() < until;) {
            h.poll(events);
            h.waitUntil(until);
        }
        ASSERT_FALSE(hasClose(events));

        SDL_Window* window = nullptr;
        for (uint32_t id = 1; id < 16 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_EQ(SDL_GetWindowWMInfo(window, &info), SDL_TRUE);
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        Display* sdlConnection = info.info.x11.display;

        // Another client asks the window to close, as a window manager does.
        Display* other = XOpenDisplay(display.name().c_str());
        ASSERT_NE(other, nullptr);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = info.info.x11.window;
        e.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(other, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(other, info.info.x11.window, False, NoEventMask, &e);
        XSync(other, False);
        XCloseDisplay(other);
        // A round trip on SDL's connection reads the message into Xlib's
        // queue: the socket is empty again.
        XSync(sdlConnection, False);
        ASSERT_GT(QLength(sdlConnection), 0);
        pollfd fd{ConnectionNumber(sdlConnection), POLLIN, 0};
        ASSERT_EQ(::poll(&fd, 1, 0), 0);

        // Past the host's shortest time between two looks at SDL's queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        events.clear();
        h.poll(events);
        EXPECT_TRUE(hasClose(events)) << "the message waited in Xlib's queue";
    }
    ::close(wake[0]);
    ::close(wake[1]);
    display.stop();
    realwindow::runProgram({"rm", "-rf", dir}, {}, 5000);
}

}  // namespace
