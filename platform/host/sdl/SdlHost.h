#pragma once
// The real window: pixels, keys, mouse, time and sound from SDL2.
// Nothing is opened until it is needed: SDL's video starts when the
// program asks whether there is a display or shows its first frame, audio
// with the first tone. A program that only prints its version never
// touches the desktop.
//
// The host composes one part per job: HostWindow (the window, full screen,
// adopted windows), Presenter (frames onto the screen), EventTranslator
// (SDL's events as the host's), SdlScreenshot (the screenshot keys) and
// SdlAudio (the speaker); itself it keeps the clock, the waiting and the
// order in which the parts are asked.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/sdl/EventTranslator.h"
#include "platform/host/sdl/HostWindow.h"
#include "platform/host/sdl/Presenter.h"
#include "platform/host/sdl/SdlAudio.h"
#include "platform/host/sdl/WindowOptions.h"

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
    void sleepUntil(uint64_t deadlineUs) override;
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
    // X11 only, and only with the setup's foreignWindows. The window is drawn into
    // at whatever size it has, never resized, moved, retitled, hidden or closed;
    // its destruction ends the program by HostEventType::quit, and so does SIGTERM:
    // SDL's handler where the machine's (platform/StopSignals.h, installed before SDL
    // starts, which then leaves it alone) is not there.
    bool adoptWindow(uint64_t windowId) override;

    // Why the display could not be opened (empty while it works).
    const std::string& displayError() const;
    bool windowOpen() const { return window_.isOpen(); }
    bool windowAdopted() const { return window_.adopted(); }
    // Whether frames go to the window through the image shared with the X
    // server (WindowSetup::windowImage) rather than SDL's window surface.
    bool presentsThroughSharedImage() const { return presenter_.sharedImage(); }
    // A picture waits for the server to finish reading the last.
    bool pictureWaiting() const { return presenter_.pictureWaiting(); }

private:
    // How long a wait until `deadlineUs` lasts (0 once it has passed):
    // shorter while a tone fades out, and where no wake descriptor would
    // show a signal.
    uint64_t waitSpanUs(uint64_t deadlineUs);
    // Until `deadlineUs`, a signal or, when `input`, input.
    void waitFor(uint64_t deadlineUs, bool input);
    bool ensureWindow();
    void redraw();
    void quitForGoneWindow(std::vector<HostEvent>& out);
    uint64_t eventTimeUs(uint32_t sdlTicksMs);
    void toggleFullscreen();
    void takeScreenshot();
    // Before a call into SDL that may talk to the X server on SDL's
    // connection: it may leave requests unsent, which a pump sends. (What
    // it reads from the connection into Xlib's queue is seen there.)
    void touchConnection() { connectionUntouched_ = false; }
    // SDL_PumpEvents has just run: SDL's queue holds all the server sent.
    void pumped(uint64_t nowUs);

    uint64_t startTicks_ = 0;  // steady clock at construction, microseconds
    // Declared before the window, which releases the presenter's hold on it
    // when it closes, also while the host is being destroyed.
    sdl::Presenter presenter_;
    sdl::HostWindow window_;
    sdl::EventTranslator translator_;
    sdl::SdlAudio audio_;
    bool redraw_ = false;
    bool goneReported_ = false;  // the adopted window was destroyed and the quit sent
    // When SDL's queue was last as full as a pump would make it: the pump's
    // time, or when a wait or a look at the socket found nothing from the server.
    uint64_t lastPumpUs_ = 0;
    uint64_t lastFullPumpUs_ = 0;  // SDL_PumpEvents itself
    // No call into SDL since its last pump may have talked to the server on
    // SDL's connection: nothing is left unsent, and what the server sent
    // since is in the socket or in Xlib's queue, for a wait to see.
    bool connectionUntouched_ = false;
    // The server sent something during a wait: the next poll pumps.
    bool pumpDue_ = false;
    int wakeFd_ = -1;  // a wait also ends when this is readable
};

// The host every program runs on when it has a real desktop.
std::unique_ptr<Host> makeSdlHost(const std::string& title);
std::unique_ptr<Host> makeSdlHost(const WindowSetup& setup);
// A program's host: the SDL host, recording it, or the replay of a
// recording (programWindowSetup has read the options).
std::unique_ptr<Host> makeProgramHost(const WindowSetup& setup);

}  // namespace host
