#pragma once
// The program's window: starting SDL's video when a display is first asked
// about, making the window at the picture's size (or the size the user left
// it at), full screen (a window the user toggles with Alt+Enter, or the
// saver's borderless cover of every monitor), a window of another program
// adopted instead (ForeignWindow.h), the title and visibility, and
// remembering the size for the next run. What is drawn into the window is
// the Presenter's.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/sdl/WindowOptions.h"

struct SDL_Window;
struct SDL_Rect;
union SDL_Event;

namespace host::sdl {

class ForeignWindows;

class HostWindow {
public:
    HostWindow(WindowSetup setup, std::string title);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // SDL's video, started on the first call; false (see error()) without a display.
    bool startVideo();
    bool videoReady() const { return videoReady_; }
    // Closes the window and stops SDL's video (the destructor does too).
    void stopVideo();

    // Makes the window for a picture of logicalW x logicalH at one scale step.
    bool open(int logicalW, int logicalH);
    // Remembers the size, then destroys the window (an adopted one SDL only
    // lets go of), calling `beforeClose` first while it still exists.
    void close();
    void setBeforeClose(std::function<void()> beforeClose) { beforeClose_ = std::move(beforeClose); }
    SDL_Window* sdlWindow() const { return window_; }
    bool isOpen() const { return window_ != nullptr; }

    // Draws into window `windowId` of another program (0: the root window)
    // instead; needs the setup's foreignWindows.
    bool adopt(uint64_t windowId);
    bool adopted() const { return adopted_; }
    // An adopted window that its owner destroyed.
    bool adoptedGone() const;
    // Whether `e` says the adopted window was destroyed.
    bool isDestroyNotice(const SDL_Event& e) const;

    bool desktopSize(int& width, int& height);
    std::vector<Host::Monitor> monitors();
    // Host::setFullscreen: the saver's full screen, over every monitor.
    void setFullscreen(bool fullscreen, int logicalW, int logicalH);
    // Alt+Enter.
    void toggleFullscreen(int logicalW, int logicalH);
    // Full screen with --fill: the picture fills the screen's height.
    bool filling() const { return setup_.options.fill && fullscreen_ && !adopted_; }
    void setTitle(const std::string& title);
    // True when the window was shown again and needs its picture.
    bool setVisible(bool visible);

    const std::string& title() const { return title_; }
    const WindowSetup& setup() const { return setup_; }
    // Why the display or the window could not be opened (empty while it works).
    const std::string& error() const { return error_; }

private:
    // The rectangle around every monitor, and whether there are several
    // (none when SDL tells none).
    enum class Span { none, one, several };
    Span spanOfMonitors(SDL_Rect& span);
    void normalWindowSize(int logicalW, int logicalH, int& w, int& h);
    void remember();

    WindowSetup setup_;
    RememberedWindow remembered_;
    std::string title_;
    std::string error_;
    bool videoTried_ = false;
    bool videoReady_ = false;
    bool visible_ = true;
    bool fullscreen_ = false;
    bool coverDesktop_ = false;  // full screen asked by the program (the saver): borderless, on top
    bool adopted_ = false;       // window_ belongs to another program
    bool textInput_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<ForeignWindows> foreign_;  // null: no foreign windows
    std::function<void()> beforeClose_;
};

}  // namespace host::sdl
