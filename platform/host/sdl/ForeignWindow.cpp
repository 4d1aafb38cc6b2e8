#include "platform/host/sdl/ForeignWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace host::sdl {

namespace {

// Xlib calls the error handler from inside whatever request found the
// error; it carries no context, so the guarded window lives here.
std::atomic<unsigned long> g_guarded{0};
std::atomic<bool> g_gone{false};
XErrorHandler g_previous = nullptr;
bool g_installed = false;

// X_SendEvent: SDL wakes a thread blocked in its event wait by sending a
// message to one of its windows, and the message can still be on its way
// when the program has just destroyed that window.
constexpr unsigned char kSendEventRequest = 25;

int onXError(Display* display, XErrorEvent* error) {
    const unsigned long guarded = g_guarded.load();
    if (guarded != 0 && error->resourceid == guarded) {
        g_gone = true;
        return 0;
    }
    if (error->error_code == BadWindow && error->request_code == kSendEventRequest) return 0;
    return g_previous != nullptr ? g_previous(display, error) : 0;
}

class X11ForeignWindows final : public ForeignWindows {
public:
    ~X11ForeignWindows() override {
        if (display_ != nullptr) XCloseDisplay(display_);
    }

    uint64_t rootWindowId() override {
        Display* d = display();
        return d != nullptr ? DefaultRootWindow(d) : 0;
    }

    bool rootWindowSize(int& width, int& height) override {
        // The size the connection was told when it opened would not follow
        // a change of the screen's size: the server is asked each time.
        Display* d = display();
        if (d == nullptr) return false;
        ::Window root = 0;
        int x = 0, y = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        if (XGetGeometry(d, DefaultRootWindow(d), &root, &x, &y, &w, &h, &border, &depth) == 0) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return width > 0 && height > 0;
    }

    void installErrorGuard() override {
        if (g_installed) return;
        g_installed = true;
        g_previous = XSetErrorHandler(onXError);
    }

    void guard(uint64_t id) override {
        installErrorGuard();
        g_guarded = static_cast<unsigned long>(id);
        g_gone = false;
    }

    bool gone() const override { return g_gone; }

    bool follow(SDL_Window* window) override {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
        Display* display = info.info.x11.display;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return false;
        XSelectInput(display, info.info.x11.window, attributes.your_event_mask | StructureNotifyMask | ExposureMask);
        XFlush(display);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        return true;
    }

    bool isDestroyNotice(const SDL_Event& e) override {
        if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
        const XEvent& x = e.syswm.msg->msg.x11.event;
        if (x.type != DestroyNotify || x.xdestroywindow.window != g_guarded.load()) return false;
        g_gone = true;
        return true;
    }

private:
    // A connection of its own to $DISPLAY, kept: opening one costs the
    // process and the server far more than the question it is opened for,
    // and the saver asks for the root's size twice a second.
    Display* display() {
        if (display_ == nullptr) display_ = XOpenDisplay(nullptr);
        return display_;
    }

    Display* display_ = nullptr;
};

}  // namespace

std::unique_ptr<ForeignWindows> makeX11ForeignWindows() { return std::make_unique<X11ForeignWindows>(); }

}  // namespace host::sdl
