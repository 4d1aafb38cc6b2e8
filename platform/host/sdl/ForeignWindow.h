#pragma once
// A window another program made and owns (a screen-saver framework hands
// one over by its X id), drawn into through SDL. SDL asks X for none of
// that window's events, so it would never learn of a new size; and the
// owner may destroy the window at any moment, after which each request
// naming it fails with an X error that Xlib's default handler answers by
// ending the process. This piece closes both gaps. X11 only.
//
// It is optional: the SDL host uses it only when the program's WindowSetup
// names makeX11ForeignWindows, and only such a program (the saver) links
// platform_sdl_x11 and with it libX11. The others install no X error
// handler and draw into no window but their own.

#include <cstdint>
#include <memory>

struct SDL_Window;
union SDL_Event;

namespace host::sdl {

class ForeignWindows {
public:
    virtual ~ForeignWindows() = default;

    // The root window of the display SDL uses ($DISPLAY), or 0 when there
    // is no such display.
    virtual uint64_t rootWindowId() = 0;
    // The size of that root window, which spans every monitor of the screen
    // (also where SDL sees fewer, as it does under Xinerama); false without one.
    virtual bool rootWindowSize(int& width, int& height) = 0;

    // Puts the handler in place that turns X errors about the guarded
    // window into "gone" instead of the end of the process, and lets a
    // wake-up message sent to any window that was just destroyed fail
    // quietly. Call before SDL's video starts: SDL keeps the handler it
    // finds and puts it back when it stops, and the last errors about a
    // destroyed window arrive only then (SDL's wake-up messages to it are
    // flushed when SDL closes its connections).
    virtual void installErrorGuard() = 0;
    // From now on, X errors about window `id` mark it gone. Call before SDL
    // first touches the window (SDL_CreateWindowFrom asks for its
    // attributes, which fails for an id that names no window).
    virtual void guard(uint64_t id) = 0;
    // Whether the guarded window has been found gone: an X error named it
    // or its destruction was reported (see isDestroyNotice).
    virtual bool gone() const = 0;

    // Asks X for the window's size changes, exposures and destruction, on
    // SDL's own connection, so that SDL follows the size, repaints what was
    // uncovered, and SDL_SYSWMEVENT reports the end (SDL's other event
    // selections on it are kept).
    virtual bool follow(SDL_Window* window) = 0;
    // Whether `e` is an SDL_SYSWMEVENT telling that the guarded window was
    // destroyed; it then also counts as gone.
    virtual bool isDestroyNotice(const SDL_Event& e) = 0;
};

// The X11 implementation (platform_sdl_x11). Xlib's error handler is one
// per process, so all of them share one guarded window.
std::unique_ptr<ForeignWindows> makeX11ForeignWindows();

}  // namespace host::sdl
