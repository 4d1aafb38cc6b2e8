#include "platform/host/sdl/SdlHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/text/Cp437.h"
#include "platform/host/sdl/EventWait.h"
#include "platform/host/sdl/ForeignWindow.h"
#include "platform/host/sdl/ScanCodes.h"
#include "platform/host/sdl/WindowIcon.h"

namespace host {

namespace {

uint64_t steadyUs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

constexpr uint64_t kDefaultRefreshUs = 16667;
constexpr uint64_t kLongestWaitUs = 100'000;
constexpr uint64_t kAudioSettleUs = 20'000;

}  // namespace

SdlHost::SdlHost(std::string title) : title_(std::move(title)), startTicks_(steadyUs()) {}

SdlHost::SdlHost(WindowSetup setup) : setup_(std::move(setup)), title_(setup_.title), startTicks_(steadyUs()) {
    if (setup_.remember) remembered_ = loadRememberedWindow(windowMemoryPath(setup_.program));
    // An option given now wins over what was remembered.
    if (setup_.options.fullscreen >= 0) remembered_.fullscreen = setup_.options.fullscreen == 1;
    fullscreen_ = remembered_.fullscreen;
}

SdlHost::~SdlHost() {
    closeWindow();
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    audio_.close();
    // The last user of SDL also takes down what SDL started behind the
    // subsystems (its D-Bus connection among them).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlHost::rememberWindow() {
    if (!setup_.remember || window_ == nullptr || adopted_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    RememberedWindow now = remembered_;
    now.fullscreen = full;
    // Full screen, the window's own size is the desktop's: keep the size it had as a window.
    if (!full) SDL_GetWindowSize(window_, &now.width, &now.height);
    saveRememberedWindow(windowMemoryPath(setup_.program), now);
}

void SdlHost::closeWindow() {
    rememberWindow();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
    textureW_ = textureH_ = 0;
    if (textInput_) SDL_StopTextInput();
    textInput_ = false;
    // A foreign window stays: SDL only lets go of it.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    surface_ = nullptr;
    adopted_ = false;
}

uint64_t SdlHost::nowUs() { return steadyUs() - startTicks_; }

bool SdlHost::initVideo() {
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
        displayError_ = "no display";
        return false;
    }
    // Without a Wayland session SDL's probe of one is only noise.
    if (!wayland) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
    // The class the desktop groups windows by and finds the desktop file
    // with; SDL reads these when its video starts. The user's own win.
    if (!setup_.program.empty()) ::setenv("SDL_VIDEO_X11_WMCLASS", setup_.program.c_str(), 0);
    if (!setup_.desktopId.empty()) ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", setup_.desktopId.c_str(), 0);
    sdl::installXErrorGuard();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        displayError_ = SDL_GetError();
        return false;
    }
    // With no desktop SDL falls back to drivers that draw into memory
    // nobody sees; those count as a display only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        displayError_ = "no display";
        return false;
    }
    videoReady_ = true;
    return true;
}

bool SdlHost::displayAvailable() { return initVideo(); }

void SdlHost::logicalSize(int& w, int& h) const {
    sdl::logicalSize(canvas_.width(), canvas_.height(), canvas_.aspectW(), canvas_.aspectH(), w, h);
}

void SdlHost::normalWindowSize(int& w, int& h) {
    int logicalW = 0, logicalH = 0;
    logicalSize(logicalW, logicalH);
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
    const int scale = sdl::initialScale(logicalW, logicalH, usable.w, usable.h);
    w = logicalW * scale;
    h = logicalH * scale;
}

bool SdlHost::ensureWindow() {
    if (window_ != nullptr) return true;
    if (!initVideo() || canvas_.width() <= 0) return false;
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
        normalWindowSize(w, h);
    }
    if (!visible_) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(title_.c_str(), x, y, w, h, flags);
    if (window_ == nullptr) {
        displayError_ = SDL_GetError();
        return false;
    }
    if (!prepareOutput()) {
        closeWindow();
        return false;
    }
    sdl::setWindowIcon(window_, setup_.iconPng, setup_.iconPngSize);
    int logicalW = 0, logicalH = 0;
    logicalSize(logicalW, logicalH);
    SDL_SetWindowMinimumSize(window_, logicalW / 2, logicalH / 2);
    // The program draws its own pointer into the page picture.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    textInput_ = true;
    return true;
}

bool SdlHost::prepareOutput() {
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    const Uint32 format = SDL_GetWindowPixelFormat(window_);
    useSurface_ = (driver == nullptr || SDL_strcmp(driver, "software") == 0) &&
                  (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
    if (!useSurface_) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr) {
            displayError_ = SDL_GetError();
            return false;
        }
    }
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) {
        refreshUs_ = 1000000ULL / static_cast<uint64_t>(mode.refresh_rate);
    } else {
        refreshUs_ = kDefaultRefreshUs;
    }
    return true;
}

bool SdlHost::desktopSize(int& width, int& height) {
    if (adopted_) {
        if (window_ == nullptr) return false;
        SDL_GetWindowSizeInPixels(window_, &width, &height);
        return width > 0 && height > 0;
    }
    if (!initVideo()) return false;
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

SdlHost::Span SdlHost::spanOfMonitors(SDL_Rect& span) {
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
    if (driver != nullptr && SDL_strcmp(driver, "x11") == 0 && sdl::rootWindowSize(rootW, rootH) &&
        (rootW > span.w || rootH > span.h)) {
        span = {0, 0, std::max(rootW, span.x + span.w), std::max(rootH, span.y + span.h)};
        return Span::several;
    }
    return found > 1 ? Span::several : Span::one;
}

std::vector<Host::Monitor> SdlHost::monitors() {
    std::vector<Monitor> out;
    SDL_Rect span{};
    if (adopted_ || !initVideo() || spanOfMonitors(span) == Span::none) return out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x - span.x, r.y - span.y, r.w, r.h});
    }
    return out;
}

void SdlHost::setFullscreen(bool fullscreen) {
    fullscreen_ = fullscreen;
    coverDesktop_ = fullscreen;
    if (window_ == nullptr || adopted_) return;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_SetWindowBordered(window_, fullscreen ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowAlwaysOnTop(window_, fullscreen ? SDL_TRUE : SDL_FALSE);
    if (!fullscreen) {
        int w = 0, h = 0;
        normalWindowSize(w, h);
        SDL_SetWindowSize(window_, w, h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    redraw_ = true;
}

bool SdlHost::adoptWindow(uint64_t windowId) {
    if (!initVideo()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) {
        displayError_ = "only an X11 window can be drawn into";
        return false;
    }
    const uint64_t id = windowId != 0 ? windowId : sdl::rootWindowId();
    if (id == 0) {
        displayError_ = "the display has no root window";
        return false;
    }
    closeWindow();
    sdl::guardForeignWindow(id);
    const char* renderDriver = SDL_getenv("SDL_RENDER_DRIVER");
    if (renderDriver != nullptr && SDL_strcmp(renderDriver, "software") != 0) {
        SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
    }
    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<uintptr_t>(id)));
    if (window_ == nullptr || sdl::foreignWindowGone()) {
        displayError_ = sdl::foreignWindowGone() ? "there is no window " + std::to_string(id) : SDL_GetError();
        closeWindow();
        return false;
    }
    adopted_ = true;
    goneReported_ = false;
    if (!sdl::followForeignWindow(window_) || !prepareOutput()) {
        if (displayError_.empty()) displayError_ = SDL_GetError();
        closeWindow();
        return false;
    }
    return true;
}

void SdlHost::present(const Frame& frame) {
    if (frame.width <= 0 || frame.height <= 0) return;
    const std::vector<DirtyRect>& changed = canvas_.update(frame);
    if (!ensureWindow() || (adopted_ && sdl::foreignWindowGone())) return;
    if (useSurface_) {
        presentToSurface(changed, false);
    } else {
        presentToTexture(changed, false);
    }
}

void SdlHost::presentToSurface(const std::vector<DirtyRect>& changed, bool all) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        displayError_ = SDL_GetError();
        return;
    }
    int logicalW = 0, logicalH = 0;
    logicalSize(logicalW, logicalH);
    const sdl::ScreenRect view = pictureArea(surface->w, surface->h, logicalW, logicalH);
    const sdl::ScreenRect& old = scaler_.view();
    // A new surface (the window was resized) or a new page shape starts
    // from black bars and the whole picture.
    all = all || surface != surface_ || view.x != old.x || view.y != old.y || view.w != old.w || view.h != old.h ||
          scaler_.pageW() != canvas_.width() || scaler_.pageH() != canvas_.height();
    if (!all && changed.empty()) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    std::vector<SDL_Rect> rects;
    if (all) {
        surface_ = surface;
        view_ = view;
        scaler_.setLayout(canvas_.width(), canvas_.height(), view, filling());
        SDL_FillRect(surface, nullptr, 0);
        scaler_.draw(canvas_.pixels(), {0, 0, canvas_.width() - 1, canvas_.height() - 1}, pixels, surface->pitch);
    } else {
        for (const DirtyRect& r : changed) {
            const sdl::ScreenRect w = scaler_.draw(canvas_.pixels(), r, pixels, surface->pitch);
            if (w.w > 0 && w.h > 0) rects.push_back({w.x, w.y, w.w, w.h});
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (all) {
        SDL_UpdateWindowSurface(window_);
    } else if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }
}

bool SdlHost::ensureTexture() {
    if (texture_ != nullptr && textureW_ == canvas_.width() && textureH_ == canvas_.height()) return true;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, canvas_.width(),
                                 canvas_.height());
    if (texture_ == nullptr) {
        displayError_ = SDL_GetError();
        textureW_ = textureH_ = 0;
        return false;
    }
    textureW_ = canvas_.width();
    textureH_ = canvas_.height();
    return SDL_UpdateTexture(texture_, nullptr, canvas_.pixels(), canvas_.pitchBytes()) == 0;
}

void SdlHost::presentToTexture(const std::vector<DirtyRect>& changed, bool all) {
    const bool fresh = texture_ == nullptr || textureW_ != canvas_.width() || textureH_ != canvas_.height();
    if (!ensureTexture()) return;
    if (!fresh) {
        for (const DirtyRect& r : changed) {
            const SDL_Rect rect{r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1};
            const uint32_t* first = canvas_.pixels() + static_cast<size_t>(r.y1) * static_cast<size_t>(canvas_.width()) +
                                    static_cast<size_t>(r.x1);
            SDL_UpdateTexture(texture_, &rect, first, canvas_.pitchBytes());
        }
    }
    if (fresh || all || !changed.empty()) {
        if (drawFrame()) SDL_RenderPresent(renderer_);
    }
}

void SdlHost::redraw() {
    redraw_ = false;
    if (window_ == nullptr || canvas_.width() <= 0 || (adopted_ && sdl::foreignWindowGone())) return;
    if (useSurface_) {
        presentToSurface({}, true);
    } else {
        presentToTexture({}, true);
    }
}

bool SdlHost::filling() const { return setup_.options.fill && fullscreen_ && !adopted_; }

sdl::ScreenRect SdlHost::pictureArea(int outW, int outH, int logicalW, int logicalH) const {
    return filling() ? sdl::fillHeight(outW, outH, logicalW, logicalH) : sdl::letterbox(outW, outH, logicalW, logicalH);
}

bool SdlHost::drawFrame() {
    if (renderer_ == nullptr || texture_ == nullptr) return false;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    int logicalW = 0, logicalH = 0;
    logicalSize(logicalW, logicalH);
    view_ = pictureArea(outW, outH, logicalW, logicalH);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    return true;
}

uint64_t SdlHost::refreshIntervalUs() { return refreshUs_; }

void SdlHost::setTone(uint32_t frequencyHz) { audio_.setTone(frequencyHz); }

void SdlHost::setTitle(const std::string& title) {
    title_ = title;
    if (window_ != nullptr && !adopted_) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlHost::setVisible(bool visible) {
    visible_ = visible;
    if (window_ == nullptr || adopted_) return;
    if (visible) {
        SDL_ShowWindow(window_);
        redraw_ = true;
    } else {
        SDL_HideWindow(window_);
    }
}

void SdlHost::waitUntil(uint64_t deadlineUs) {
    const uint64_t now = nowUs();
    if (deadlineUs <= now) return;
    // A tone's fade ends inside a pump (audio_.settle), which pauses the
    // sound device: until then, wake in short steps.
    if (audio_.running()) deadlineUs = std::min(deadlineUs, now + kAudioSettleUs);
    // Without a wake descriptor a signal would go unseen: look now and then.
    if (wakeFd_ < 0) deadlineUs = std::min(deadlineUs, now + kLongestWaitUs);
    // Round up: waking a little early would only make the caller wait again.
    const uint64_t waitMs = std::min<uint64_t>((deadlineUs - now + 999) / 1000, 1'000'000);
    if (window_ == nullptr) {
        sdl::waitForWake(wakeFd_, deadlineUs - now);
    } else if (!sdl::waitForX11Input(window_, wakeFd_, static_cast<int>(waitMs))) {
        // Not X11: SDL's own wait, which no signal ends.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint64_t>(waitMs, kLongestWaitUs / 1000)));
    }
}

void SdlHost::wakeOnReadable(int fd) { wakeFd_ = fd; }

uint64_t SdlHost::eventTimeUs(uint32_t sdlTicksMs) {
    // SDL stamps events in milliseconds since its start; take the age of
    // the event back from our own clock.
    const uint64_t now = nowUs();
    const uint32_t ticks = SDL_GetTicks();
    const uint64_t ageUs = ticks >= sdlTicksMs ? static_cast<uint64_t>(ticks - sdlTicksMs) * 1000 : 0;
    return ageUs < now ? now - ageUs : 0;
}

void SdlHost::outputSize(int& w, int& h) {
    if (renderer_ != nullptr) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    } else if (surface_ != nullptr) {
        w = surface_->w;
        h = surface_->h;
    } else {
        SDL_GetWindowSize(window_, &w, &h);
    }
}

void SdlHost::pageFromWindow(int wx, int wy, int& px, int& py) {
    // Mouse positions come in window points, the letterbox is in output
    // pixels; they differ on high-density screens.
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    outputSize(outW, outH);
    const int ox = winW > 0 ? static_cast<int>(static_cast<long long>(wx) * outW / winW) : wx;
    const int oy = winH > 0 ? static_cast<int>(static_cast<long long>(wy) * outH / winH) : wy;
    sdl::outputToPage(view_, canvas_.width(), canvas_.height(), ox, oy, px, py);
}

void SdlHost::warpPointer(int x, int y) {
    // Only a pointer that is over the window belongs to the program; one
    // elsewhere on the desktop is the user's.
    if (window_ == nullptr || adopted_ || SDL_GetMouseFocus() != window_ || canvas_.width() <= 0 || view_.w <= 0) return;
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    outputSize(outW, outH);
    // The middle of the page pixel, so that the move SDL reports back maps
    // to the same pixel.
    const long long ox = view_.x + (2LL * x + 1) * view_.w / (2LL * canvas_.width());
    const long long oy = view_.y + (2LL * y + 1) * view_.h / (2LL * canvas_.height());
    SDL_WarpMouseInWindow(window_, static_cast<int>(outW > 0 ? ox * winW / outW : ox),
                          static_cast<int>(outH > 0 ? oy * winH / outH : oy));
}

void SdlHost::toggleFullscreen() {
    if (adopted_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) SDL_GetWindowSize(window_, &remembered_.width, &remembered_.height);
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full) {
        // A window that started full screen was made at the desktop's size
        // and without a frame: back to the size it had, or would have had.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        int w = 0, h = 0;
        normalWindowSize(w, h);
        SDL_SetWindowSize(window_, w, h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    redraw_ = true;
}

void SdlHost::translate(const SDL_Event& e, std::vector<HostEvent>& out) {
    switch (e.type) {
        case SDL_QUIT: {
            HostEvent h;
            h.type = HostEventType::quit;
            h.timeUs = eventTimeUs(e.quit.timestamp);
            out.push_back(h);
            break;
        }
        case SDL_SYSWMEVENT:
            if (sdl::isDestroyNotice(e)) quitForGoneWindow(out);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE: {
                    HostEvent h;
                    h.type = HostEventType::close;
                    h.timeUs = eventTimeUs(e.window.timestamp);
                    out.push_back(h);
                    break;
                }
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            awaitingText_ = -1;
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Scancode code = e.key.keysym.scancode;
            const uint16_t mods = sdl::hostModsFor(e.key.keysym.mod);
            const bool alt = (mods & (modLeftAlt | modAltGr)) != 0;
            if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) {
                if (down && alt) {
                    if (!e.key.repeat) toggleFullscreen();
                    enterSwallowed_ = true;
                    break;
                }
                if (!down && enterSwallowed_) {
                    enterSwallowed_ = false;
                    break;
                }
            }
            // Desktops take Print Screen for their own screenshots; F12 is the program's second key for it.
            if (code == SDL_SCANCODE_PRINTSCREEN || code == SDL_SCANCODE_F12) {
                if (down && !e.key.repeat) takeScreenshot();
                break;
            }
            const sdl::PcKey key = sdl::pcKeyForLayout(code, e.key.keysym.sym, setup_.options.keysByPosition);
            if (key.scan == 0) break;
            HostEvent h;
            h.type = down ? HostEventType::keyDown : HostEventType::keyUp;
            h.timeUs = eventTimeUs(e.key.timestamp);
            h.scan = key.scan;
            h.extended = key.extended;
            h.repeat = e.key.repeat != 0;
            h.mods = mods;
            out.push_back(h);
            const bool chord = (mods & (modLeftCtrl | modRightCtrl | modLeftAlt)) != 0 && (mods & modAltGr) == 0;
            if (down && !chord) awaitingText_ = static_cast<long>(out.size()) - 1;
            break;
        }
        case SDL_TEXTINPUT: {
            // SDL sends the typed text right behind the key press that typed it.
            if (awaitingText_ < 0 || static_cast<size_t>(awaitingText_) >= out.size()) break;
            char32_t c = 0;
            if (platform::decodeUtf8(e.text.text, c) != 0) out[static_cast<size_t>(awaitingText_)].text = platform::cp437ForUnicode(c);
            awaitingText_ = -1;
            break;
        }
        case SDL_MOUSEMOTION: {
            HostEvent h;
            h.type = HostEventType::mouseMove;
            h.timeUs = eventTimeUs(e.motion.timestamp);
            pageFromWindow(e.motion.x, e.motion.y, h.x, h.y);
            // Only the latest of a run of moves matters to the driver.
            if (!out.empty() && out.back().type == HostEventType::mouseMove) {
                out.back() = h;
            } else {
                out.push_back(h);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.y == 0 && e.wheel.x == 0) break;   // a tilt counts as a turn of no notches
            HostEvent h;
            h.type = HostEventType::wheel;
            h.timeUs = eventTimeUs(e.wheel.timestamp);
            h.y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            out.push_back(h);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) break;
            HostEvent h;
            h.type = e.type == SDL_MOUSEBUTTONDOWN ? HostEventType::mouseDown : HostEventType::mouseUp;
            h.timeUs = eventTimeUs(e.button.timestamp);
            h.button = button;
            pageFromWindow(e.button.x, e.button.y, h.x, h.y);
            out.push_back(h);
            break;
        }
        default:
            break;
    }
}

void SdlHost::quitForGoneWindow(std::vector<HostEvent>& out) {
    if (goneReported_) return;
    goneReported_ = true;
    HostEvent h;
    h.type = HostEventType::quit;
    h.timeUs = nowUs();
    out.push_back(h);
}

void SdlHost::poll(std::vector<HostEvent>& out) {
    audio_.settle();
    if (!videoReady_) return;
    awaitingText_ = -1;
    // Programs pump at every device call, often many times in a row; asking
    // the X server each time costs more than all the rest of the pump, so
    // the queue is refilled at most once a millisecond.
    const uint64_t now = nowUs();
    if (now - lastPumpUs_ >= 1000 || lastPumpUs_ == 0) {
        SDL_PumpEvents();
        lastPumpUs_ = now;
    }
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) translate(e, out);
    awaitingText_ = -1;
    if (adopted_ && sdl::foreignWindowGone()) quitForGoneWindow(out);
    if (redraw_) redraw();
}

std::unique_ptr<Host> makeSdlHost(const std::string& title) { return std::make_unique<SdlHost>(title); }

std::unique_ptr<Host> makeSdlHost(const WindowSetup& setup) { return std::make_unique<SdlHost>(setup); }

}  // namespace host
