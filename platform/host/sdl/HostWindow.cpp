#include "platform/host/sdl/HostWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/host/sdl/ForeignWindow.h"
#include "platform/host/sdl/Letterbox.h"
#include "platform/host/sdl/WindowIcon.h"

namespace host::sdl {

namespace {

// While it lives, the input method X opens finds an empty compose table
// (Xlib reads XCOMPOSEFILE when SDL's video starts); the user's own setting
// is put back after.
class EmptyComposeTable {
public:
    EmptyComposeTable() {
        if (const char* own = std::getenv(variable)) own_ = own;
        ::setenv(variable, "/dev/null", 1);
    }
    ~EmptyComposeTable() {
        if (own_)
            ::setenv(variable, own_->c_str(), 1);
        else
            ::unsetenv(variable);
    }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

private:
    static constexpr const char* variable = "XCOMPOSEFILE";
    std::optional<std::string> own_;
};

}  // namespace

HostWindow::HostWindow(WindowSetup setup, std::string title) : setup_(std::move(setup)), title_(std::move(title)) {
    if (setup_.foreignWindows != nullptr) foreign_ = setup_.foreignWindows();
    if (setup_.remember) remembered_ = loadRememberedWindow(windowMemoryPath(setup_.program));
    // An option given now wins over what was remembered.
    if (setup_.options.fullscreen >= 0) remembered_.fullscreen = setup_.options.fullscreen == 1;
    fullscreen_ = remembered_.fullscreen;
}

HostWindow::~HostWindow() { stopVideo(); }

void HostWindow::stopVideo() {
    close();
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoReady_ = false;
}

bool HostWindow::startVideo() {
    if (videoTried_) return videoReady_;
    videoTried_ = true;
    // The programs run inside a desktop that may want to start its own
    // screen saver; SDL would block it by default.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Closing the window is a request the program may answer (a locked
    // saver asks for its password); only a signal is an order to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Scaled pages must keep their hard pixel edges.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Without a GPU the software renderer is the cheapest way to put a
    // scaled picture up; the user's SDL_RENDER_DRIVER still wins.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    // ... drawing straight into the X server's shared-memory image: SDL
    // would otherwise put the software renderer's output through an
    // OpenGL texture, which without a GPU means an emulated one.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool x11 = SDL_getenv("DISPLAY") != nullptr && *SDL_getenv("DISPLAY") != '\0';
    const bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr && *SDL_getenv("WAYLAND_DISPLAY") != '\0';
    if (requested == nullptr && !x11 && !wayland) {
        // Nothing to connect to; probing anyway only makes the libraries
        // print their complaints (XDG_RUNTIME_DIR) at the user.
        error_ = "no display";
        return false;
    }
    // Without a Wayland session SDL's probe of one is only noise.
    if (!wayland) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
    // The class the desktop groups windows by and finds the desktop file
    // with; SDL reads these when its video starts. The user's own win.
    if (!setup_.program.empty()) ::setenv("SDL_VIDEO_X11_WMCLASS", setup_.program.c_str(), 0);
    if (!setup_.desktopId.empty()) ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", setup_.desktopId.c_str(), 0);
    if (foreign_) foreign_->installErrorGuard();
    std::optional<EmptyComposeTable> noCompose;
    if (!setup_.composedText) noCompose.emplace();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    // With no desktop SDL falls back to drivers that draw into memory
    // nobody sees; those count as a display only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error_ = "no display";
        return false;
    }
    videoReady_ = true;
    return true;
}

void HostWindow::remember() {
    if (!setup_.remember || window_ == nullptr || adopted_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    RememberedWindow now = remembered_;
    now.fullscreen = full;
    // Full screen, the window's own size is the desktop's: keep the size it had as a window.
    if (!full) SDL_GetWindowSize(window_, &now.width, &now.height);
    saveRememberedWindow(windowMemoryPath(setup_.program), now);
}

void HostWindow::close() {
    if (window_ != nullptr && beforeClose_) beforeClose_();
    remember();
    if (textInput_) SDL_StopTextInput();
    textInput_ = false;
    // A foreign window stays: SDL only lets go of it.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    adopted_ = false;
}

void HostWindow::normalWindowSize(int logicalW, int logicalH, int& w, int& h) {
    SDL_Rect usable{0, 0, 1280, 960};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Leave room for the window's title bar and frame.
        usable.h -= 64;
        usable.w -= 16;
    }
    if (setup_.options.scale > 0) {
        w = logicalW * setup_.options.scale;
        h = logicalH * setup_.options.scale;
        return;
    }
    // The size the user left the window at, while it still fits the desktop.
    if (remembered_.width >= logicalW / 2 && remembered_.height >= logicalH / 2 && remembered_.width <= usable.w + 16 &&
        remembered_.height <= usable.h + 64) {
        w = remembered_.width;
        h = remembered_.height;
        return;
    }
    const int scale = initialScale(logicalW, logicalH, usable.w, usable.h);
    w = logicalW * scale;
    h = logicalH * scale;
}

bool HostWindow::open(int logicalW, int logicalH) {
    if (window_ != nullptr) return true;
    if (!startVideo() || logicalW <= 0 || logicalH <= 0) return false;
    int w = 0, h = 0;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect span{};
    const Span monitors = coverDesktop_ ? spanOfMonitors(span) : Span::none;
    if (monitors != Span::none) {
        // SDL's full screen is one monitor's; a saver covers them all. And
        // a plain window over the desktop is up at once: SDL's full screen
        // waits up to 100 ms for a window manager to confirm it, at the
        // start and again at the end, also where there is none. (Kept off
        // the task bar only over several: under openbox a window kept off
        // it gets no focus, and so no keys.)
        flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_ALLOW_HIGHDPI;
        if (monitors == Span::several) flags |= SDL_WINDOW_SKIP_TASKBAR;
        x = span.x;
        y = span.y;
        w = span.w;
        h = span.h;
    } else if (fullscreen_ && desktopSize(w, h)) {
        // Made at the desktop's size, the first frame already fits, also
        // where no window manager would resize it.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        if (coverDesktop_) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    } else {
        normalWindowSize(logicalW, logicalH, w, h);
    }
    if (!visible_) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(title_.c_str(), x, y, w, h, flags);
    if (window_ == nullptr) {
        error_ = SDL_GetError();
        return false;
    }
    setWindowIcon(window_, setup_.iconPng, setup_.iconPngSize);
    SDL_SetWindowMinimumSize(window_, logicalW / 2, logicalH / 2);
    // The program draws its own pointer into the page picture.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    textInput_ = true;
    return true;
}

bool HostWindow::desktopSize(int& width, int& height) {
    if (adopted_) {
        if (window_ == nullptr) return false;
        SDL_GetWindowSizeInPixels(window_, &width, &height);
        return width > 0 && height > 0;
    }
    if (!startVideo()) return false;
    SDL_Rect span{};
    if (coverDesktop_ && spanOfMonitors(span) == Span::several) {
        width = span.w;
        height = span.h;
        return true;
    }
    const int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

HostWindow::Span HostWindow::spanOfMonitors(SDL_Rect& span) {
    const int count = SDL_GetNumVideoDisplays();
    int found = 0;
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) != 0 || r.w <= 0 || r.h <= 0) continue;
        if (found++ == 0) {
            span = r;
        } else {
            SDL_UnionRect(&span, &r, &span);
        }
    }
    if (found == 0) return Span::none;
    // Under Xinerama SDL knows only the first monitor; the root window
    // still spans them all.
    const char* driver = SDL_GetCurrentVideoDriver();
    int rootW = 0, rootH = 0;
    if (driver != nullptr && SDL_strcmp(driver, "x11") == 0 && foreign_ && foreign_->rootWindowSize(rootW, rootH) &&
        (rootW > span.w || rootH > span.h)) {
        span = {0, 0, std::max(rootW, span.x + span.w), std::max(rootH, span.y + span.h)};
        return Span::several;
    }
    return found > 1 ? Span::several : Span::one;
}

std::vector<Host::Monitor> HostWindow::monitors() {
    std::vector<Host::Monitor> out;
    SDL_Rect span{};
    if (adopted_ || !startVideo() || spanOfMonitors(span) == Span::none) return out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            out.push_back({r.x - span.x, r.y - span.y, r.w, r.h});
    }
    return out;
}

void HostWindow::setFullscreen(bool fullscreen, int logicalW, int logicalH) {
    fullscreen_ = fullscreen;
    coverDesktop_ = fullscreen;
    if (window_ == nullptr || adopted_) return;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_SetWindowBordered(window_, fullscreen ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowAlwaysOnTop(window_, fullscreen ? SDL_TRUE : SDL_FALSE);
    if (!fullscreen) {
        int w = 0, h = 0;
        normalWindowSize(logicalW, logicalH, w, h);
        SDL_SetWindowSize(window_, w, h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void HostWindow::toggleFullscreen(int logicalW, int logicalH) {
    if (window_ == nullptr || adopted_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) SDL_GetWindowSize(window_, &remembered_.width, &remembered_.height);
    fullscreen_ = !full;  // what filling() asks
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full) {
        // A window that started full screen was made at the desktop's size
        // and without a frame: back to the size it had, or would have had.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        int w = 0, h = 0;
        normalWindowSize(logicalW, logicalH, w, h);
        SDL_SetWindowSize(window_, w, h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

bool HostWindow::adoptedGone() const { return adopted_ && foreign_->gone(); }

bool HostWindow::isDestroyNotice(const SDL_Event& e) const { return foreign_ && foreign_->isDestroyNotice(e); }

bool HostWindow::adopt(uint64_t windowId) {
    if (!foreign_) {
        error_ = "this program draws only into its own window";
        return false;
    }
    if (!startVideo()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) {
        error_ = "only an X11 window can be drawn into";
        return false;
    }
    const uint64_t id = windowId != 0 ? windowId : foreign_->rootWindowId();
    if (id == 0) {
        error_ = "the display has no root window";
        return false;
    }
    close();
    foreign_->guard(id);
    const char* renderDriver = SDL_getenv("SDL_RENDER_DRIVER");
    if (renderDriver != nullptr && SDL_strcmp(renderDriver, "software") != 0) {
        SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
    }
    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<uintptr_t>(id)));
    if (window_ == nullptr || foreign_->gone()) {
        error_ = foreign_->gone() ? "there is no window " + std::to_string(id) : SDL_GetError();
        close();
        return false;
    }
    adopted_ = true;
    if (!foreign_->follow(window_)) {
        error_ = SDL_GetError();
        close();
        return false;
    }
    return true;
}

void HostWindow::setTitle(const std::string& title) {
    title_ = title;
    if (window_ != nullptr && !adopted_) SDL_SetWindowTitle(window_, title_.c_str());
}

bool HostWindow::setVisible(bool visible) {
    visible_ = visible;
    if (window_ == nullptr || adopted_) return false;
    if (visible) {
        SDL_ShowWindow(window_);
        return true;
    }
    SDL_HideWindow(window_);
    return false;
}

}  // namespace host::sdl
