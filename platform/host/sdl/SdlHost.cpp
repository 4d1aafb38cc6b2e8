#include "platform/host/sdl/SdlHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/host/sdl/EventWait.h"
#include "platform/host/sdl/SdlScreenshot.h"

namespace host {

namespace {

uint64_t steadyUs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

constexpr uint64_t kLongestWaitUs = 100'000;
constexpr uint64_t kAudioSettleUs = 20'000;
// SDL's queue is refilled at most this often, however often programs poll.
constexpr uint64_t kPumpIntervalUs = 1000;
// A pump does more than read the socket (SDL keeps the desktop's own screen
// saver off in it): it runs at least this often, also when nothing arrives.
constexpr uint64_t kLongestWithoutPumpUs = 1'000'000;

WindowSetup titled(std::string title) {
    WindowSetup setup;
    setup.title = std::move(title);
    return setup;
}

}  // namespace

SdlHost::SdlHost(std::string title) : SdlHost(titled(std::move(title))) {}

SdlHost::SdlHost(WindowSetup setup)
    : startTicks_(steadyUs()), window_(setup, setup.title), translator_(setup.options.keysByPosition) {
    presenter_.setImageMaker(setup.windowImage);
    window_.setBeforeClose([this] { presenter_.release(); });
}

SdlHost::~SdlHost() {
    window_.stopVideo();
    audio_.close();
    // The last user of SDL also takes down what SDL started behind the
    // subsystems (its D-Bus connection among them).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

const std::string& SdlHost::displayError() const {
    return window_.error().empty() ? presenter_.error() : window_.error();
}

uint64_t SdlHost::nowUs() { return steadyUs() - startTicks_; }

bool SdlHost::displayAvailable() {
    touchConnection();
    return window_.startVideo();
}

bool SdlHost::ensureWindow() {
    if (window_.isOpen()) return true;
    touchConnection();
    int logicalW = 0, logicalH = 0;
    presenter_.logicalSize(logicalW, logicalH);
    if (!window_.open(logicalW, logicalH)) return false;
    if (!presenter_.prepare(window_.sdlWindow())) {
        window_.close();
        return false;
    }
    return true;
}

bool SdlHost::desktopSize(int& width, int& height) {
    touchConnection();
    return window_.desktopSize(width, height);
}

std::vector<Host::Monitor> SdlHost::monitors() {
    touchConnection();
    return window_.monitors();
}

void SdlHost::setFullscreen(bool fullscreen) {
    touchConnection();
    int logicalW = 0, logicalH = 0;
    presenter_.logicalSize(logicalW, logicalH);
    window_.setFullscreen(fullscreen, logicalW, logicalH);
    redraw_ = true;
}

void SdlHost::toggleFullscreen() {
    touchConnection();
    int logicalW = 0, logicalH = 0;
    presenter_.logicalSize(logicalW, logicalH);
    window_.toggleFullscreen(logicalW, logicalH);
    redraw_ = true;
}

bool SdlHost::adoptWindow(uint64_t windowId) {
    touchConnection();
    if (!window_.adopt(windowId)) return false;
    goneReported_ = false;
    if (!presenter_.prepare(window_.sdlWindow())) {
        window_.close();
        return false;
    }
    return true;
}

void SdlHost::present(const Frame& frame) {
    if (frame.width <= 0 || frame.height <= 0) return;
    const std::vector<DirtyRect>& changed = presenter_.take(frame);
    if (!ensureWindow() || window_.adoptedGone()) return;
    presenter_.setFilling(window_.filling());
    // The shared image has a connection of its own; SDL's surface or
    // renderer talks to the server on SDL's.
    if (!presenter_.sharedImage()) touchConnection();
    presenter_.show(window_.sdlWindow(), changed, false);
}

void SdlHost::redraw() {
    redraw_ = false;
    if (window_.adoptedGone()) return;
    presenter_.setFilling(window_.filling());
    if (!presenter_.sharedImage()) touchConnection();
    presenter_.show(window_.sdlWindow(), {}, true);
}

uint64_t SdlHost::refreshIntervalUs() { return presenter_.refreshIntervalUs(); }

void SdlHost::setTone(uint32_t frequencyHz) { audio_.setTone(frequencyHz); }

void SdlHost::setTitle(const std::string& title) {
    touchConnection();
    window_.setTitle(title);
}

void SdlHost::setVisible(bool visible) {
    touchConnection();
    if (window_.setVisible(visible)) redraw_ = true;
}

uint64_t SdlHost::waitSpanUs(uint64_t deadlineUs) {
    const uint64_t now = nowUs();
    if (deadlineUs <= now) return 0;
    // A tone's fade ends inside a pump (audio_.settle), which pauses the
    // sound device: until then, wake in short steps.
    if (audio_.running()) deadlineUs = std::min(deadlineUs, now + kAudioSettleUs);
    // Without a wake descriptor a signal would go unseen: look now and then.
    if (wakeFd_ < 0) deadlineUs = std::min(deadlineUs, now + kLongestWaitUs);
    return deadlineUs - now;
}

void SdlHost::waitUntil(uint64_t deadlineUs) { waitFor(deadlineUs, true); }

void SdlHost::sleepUntil(uint64_t deadlineUs) {
    // SDL's X connection is not looked at: its events wait in the socket
    // and in SDL's queue for the next poll.
    waitFor(deadlineUs, false);
}

void SdlHost::waitFor(uint64_t deadlineUs, bool input) {
    // The server's word that it has read the last picture sends the one
    // waiting for it; the program is not woken for that.
    for (uint64_t spanUs = waitSpanUs(deadlineUs); spanUs > 0; spanUs = waitSpanUs(deadlineUs)) {
        // Xlib may have read the word already, while sending: then the
        // descriptor would never say so.
        presenter_.sendWaiting();
        const int presentFd = presenter_.waitingDescriptor();
        // Round up: waking a little early would only make the caller wait again.
        const uint64_t waitMs = std::min<uint64_t>((spanUs + 999) / 1000, 1'000'000);
        sdl::Woken woken = sdl::Woken::notX11;
        if (input && window_.isOpen()) {
            // Where nothing has read from SDL's connection since its last
            // pump, all the server has sent since is in the socket, which
            // the wait watches, or in Xlib's queue, which the wait looks at.
            // Only a pump reports a signal to SDL's own handler (no wake
            // descriptor).
            const bool pumpFirst = !connectionUntouched_ || wakeFd_ < 0;
            const uint64_t waitStartUs = nowUs();
            woken = sdl::waitForX11Input(window_.sdlWindow(), wakeFd_, presentFd, static_cast<int>(waitMs), pumpFirst);
            if (woken == sdl::Woken::notX11) {
                // SDL's own wait, which no signal ends.
                SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint64_t>(waitMs, kLongestWaitUs / 1000)));
                return;
            }
            if (pumpFirst) pumped(waitStartUs);
            if (woken == sdl::Woken::input) pumpDue_ = true;
            // Nothing came from the server: SDL's queue is as a pump now would leave it.
            if (woken == sdl::Woken::other) lastPumpUs_ = nowUs();
        } else {
            woken = sdl::waitForWake(wakeFd_, presentFd, spanUs);
        }
        if (woken != sdl::Woken::present) return;
    }
}

void SdlHost::wakeOnReadable(int fd) { wakeFd_ = fd; }

void SdlHost::pumped(uint64_t nowUs) {
    lastPumpUs_ = lastFullPumpUs_ = nowUs;
    connectionUntouched_ = true;
    pumpDue_ = false;
}

uint64_t SdlHost::eventTimeUs(uint32_t sdlTicksMs) {
    // SDL stamps events in milliseconds since its start; take the age of
    // the event back from our own clock.
    const uint64_t now = nowUs();
    const uint32_t ticks = SDL_GetTicks();
    const uint64_t ageUs = ticks >= sdlTicksMs ? static_cast<uint64_t>(ticks - sdlTicksMs) * 1000 : 0;
    return ageUs < now ? now - ageUs : 0;
}

void SdlHost::warpPointer(int x, int y) {
    // Only a pointer that is over the window belongs to the program; one
    // elsewhere on the desktop is the user's.
    SDL_Window* window = window_.sdlWindow();
    if (window == nullptr || window_.adopted() || SDL_GetMouseFocus() != window) return;
    touchConnection();
    int wx = 0, wy = 0;
    if (presenter_.windowFromPage(window, x, y, wx, wy)) SDL_WarpMouseInWindow(window, wx, wy);
}

void SdlHost::takeScreenshot() {
    SDL_Window* window = window_.sdlWindow();
    if (window == nullptr) return;
    touchConnection();
    const WindowSetup& setup = window_.setup();
    sdl::takeScreenshot(
        setup.program.empty() ? window_.title() : setup.program, presenter_.canvas(),
        [&](std::vector<uint8_t>& rgb, int& w, int& h) { return presenter_.readWindow(window, rgb, w, h); });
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
    if (!window_.videoReady()) return;
    // Programs pump at every device call, often many times in a row; asking
    // the X server each time costs more than all the rest of the pump, so
    // the queue is refilled at most once a millisecond, and not at all
    // where nothing has arrived on a connection nothing else has read from.
    const uint64_t now = nowUs();
    if (pumpDue_ || lastPumpUs_ == 0 || now - lastPumpUs_ >= kPumpIntervalUs) {
        SDL_Window* shown = window_.sdlWindow();
        const bool quiet = !pumpDue_ && connectionUntouched_ && wakeFd_ >= 0 && shown != nullptr &&
                           now - lastFullPumpUs_ < kLongestWithoutPumpUs && !sdl::x11InputWaiting(shown);
        if (quiet) {
            lastPumpUs_ = now;
        } else {
            SDL_PumpEvents();
            pumped(now);
        }
    }
    SDL_Window* window = window_.sdlWindow();
    const sdl::PointerMap toPage = [&](int wx, int wy, int& px, int& py) {
        presenter_.pageFromWindow(window, wx, wy, px, py);
    };
    translator_.beginBatch();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (e.type == SDL_SYSWMEVENT) {
            if (window_.isDestroyNotice(e)) quitForGoneWindow(out);
            continue;
        }
        sdl::HostRequests requests;
        translator_.translate(e, eventTimeUs(e.common.timestamp), toPage, out, requests);
        if (requests.toggleFullscreen) toggleFullscreen();
        if (requests.screenshot) takeScreenshot();
        if (requests.redraw) redraw_ = true;
    }
    translator_.beginBatch();
    if (window_.adoptedGone()) quitForGoneWindow(out);
    if (redraw_) {
        redraw();
    } else {
        presenter_.sendWaiting();
    }
}

std::unique_ptr<Host> makeSdlHost(const std::string& title) { return std::make_unique<SdlHost>(title); }

std::unique_ptr<Host> makeSdlHost(const WindowSetup& setup) { return std::make_unique<SdlHost>(setup); }

}  // namespace host
