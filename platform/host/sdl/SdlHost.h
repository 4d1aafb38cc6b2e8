#pragma once
// The real window: pixels, keys, mouse, time and sound from SDL2.
// Nothing is opened until it is needed: SDL's video starts when the
// program asks whether there is a display or shows its first frame, audio
// with the first tone. A program that only prints its version never
// touches the desktop.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/sdl/Letterbox.h"
#include "platform/host/sdl/PageCanvas.h"
#include "platform/host/sdl/Scaler.h"
#include "platform/host/sdl/SdlAudio.h"
#include "platform/host/sdl/WindowOptions.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace host {

class SdlHost final : public Host {
public:
    explicit SdlHost(std::string title);
    explicit SdlHost(WindowSetup setup);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    uint64_t nowUs() override;
    void poll(std::vector<HostEvent>& out) override;
    void waitUntil(uint64_t deadlineUs) override;
    void wakeOnReadable(int fd) override;
    void present(const Frame& frame) override;
    uint64_t refreshIntervalUs() override;
    void setTone(uint32_t frequencyHz) override;
    void setTitle(const std::string& title) override;
    void setVisible(bool visible) override;
    bool displayAvailable() override;
    void warpPointer(int x, int y) override;
    // The desktop of the display the window is (or will be) on; once a
    // window is adopted, that window's size, which is all the program covers.
    // Full screen over several monitors, all of them together.
    bool desktopSize(int& width, int& height) override;
    std::vector<Monitor> monitors() override;
    // Before the first frame: the window opens full screen. The pointer is
    // hidden either way, the program draws its own.
    void setFullscreen(bool fullscreen) override;
    // X11 only. The window is drawn into at whatever size it has, never
    // resized, moved, retitled, hidden or closed; its destruction ends the
    // program by HostEventType::quit, and so does SIGTERM: SDL's handler
    // where the machine's (platform/StopSignals.h, installed before SDL
    // starts, which then leaves it alone) is not there.
    bool adoptWindow(uint64_t windowId) override;

    // Why the display could not be opened (empty while it works).
    const std::string& displayError() const { return displayError_; }
    bool windowOpen() const { return window_ != nullptr; }
    bool windowAdopted() const { return adopted_; }

private:
    bool initVideo();
    bool ensureWindow();
    void normalWindowSize(int& w, int& h);
    bool prepareOutput();   // surface or renderer for a new window_
    void closeWindow();
    void logicalSize(int& w, int& h) const;
    // Two ways to the screen. Without a GPU the window's own pixels, drawn
    // and sent only where the picture changed, are by far the cheapest;
    // a renderer (SDL_RENDER_DRIVER names one) lets a GPU do the scaling.
    void presentToSurface(const std::vector<DirtyRect>& changed, bool all);
    void presentToTexture(const std::vector<DirtyRect>& changed, bool all);
    bool ensureTexture();
    void redraw();
    bool drawFrame();   // renderer: the picture into the back buffer, not yet shown
    // Full screen with --fill: the picture fills the screen's height.
    bool filling() const;
    // Where the picture goes in an output of that size.
    sdl::ScreenRect pictureArea(int outW, int outH, int logicalW, int logicalH) const;
    bool readWindow(std::vector<uint8_t>& rgb, int& w, int& h);
    void translate(const SDL_Event& e, std::vector<HostEvent>& out);
    void quitForGoneWindow(std::vector<HostEvent>& out);
    // The rectangle around every monitor, and whether there are several
    // (none when SDL tells none).
    enum class Span { none, one, several };
    Span spanOfMonitors(SDL_Rect& span);
    void pageFromWindow(int wx, int wy, int& px, int& py);
    void outputSize(int& w, int& h);   // the pixels the picture is drawn in
    uint64_t eventTimeUs(uint32_t sdlTicksMs);
    void toggleFullscreen();
    void takeScreenshot();
    void rememberWindow();

    WindowSetup setup_;
    RememberedWindow remembered_;
    std::string title_;
    std::string displayError_;
    uint64_t startTicks_ = 0;   // steady clock at construction, microseconds
    bool videoTried_ = false;
    bool videoReady_ = false;
    bool visible_ = true;
    bool redraw_ = false;
    bool fullscreen_ = false;
    bool coverDesktop_ = false; // full screen asked by the program (the saver): borderless, on top
    bool adopted_ = false;      // window_ belongs to another program
    bool goneReported_ = false; // ... which destroyed it; the quit was sent
    bool textInput_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0;
    int textureH_ = 0;
    bool useSurface_ = true;
    SDL_Surface* surface_ = nullptr;   // the window surface last drawn into
    sdl::Scaler scaler_;
    sdl::ScreenRect view_;
    uint64_t refreshUs_ = 16667;
    uint64_t lastPumpUs_ = 0;
    int wakeFd_ = -1;   // a wait also ends when this is readable
    // Keys taken by the host itself; their releases are swallowed too.
    bool enterSwallowed_ = false;
    bool printSwallowed_ = false;
    // The key press waiting for the text it typed (index into the batch).
    long awaitingText_ = -1;
    sdl::PageCanvas canvas_;
    sdl::SdlAudio audio_;
};

// The host every program runs on when it has a real desktop.
std::unique_ptr<Host> makeSdlHost(const std::string& title);
std::unique_ptr<Host> makeSdlHost(const WindowSetup& setup);
// A program's host: the SDL host, recording it, or the replay of a
// recording (programWindowSetup has read the options).
std::unique_ptr<Host> makeProgramHost(const WindowSetup& setup);

}  // namespace host
