#pragma once
// The options every program's window takes on the command line, read
// before the program's own switches and taken out of them, so that the
// old switch rules see only their own. And what the window keeps between
// runs: its last size and whether it was full screen.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/record/RecordOptions.h"

namespace host::sdl {
class ForeignWindows;
class WindowImage;
}  // namespace host::sdl

namespace host {

struct WindowOptions {
    int fullscreen = -1;          // --fullscreen 1, --window 0; -1: as last time
    int scale = 0;                // --scale=N, 1..maxScale; 0: as last time, else the largest that fits
    bool keysByPosition = false;  // --keys-by-position: letters too act by their place, as on a US keyboard
    bool fill = false;            // --fill: full screen fills the screen's height instead of leaving bars
};

inline constexpr int maxScale = 16;

// Takes the options out of `args`, wherever they stand ("--scale N" and
// "--scale=N" alike). False, with `error` naming the option, when one is
// malformed; `args` then keeps the rest.
bool takeWindowOptions(std::vector<std::string>& args, WindowOptions& options, std::string& error);

// Lines for a program's --help.
std::string windowOptionsHelp();

struct RememberedWindow {
    int width = 0;  // the window's inner size in screen points; 0 when unknown
    int height = 0;
    bool fullscreen = false;
};

// What a program tells its window about itself.
struct WindowSetup {
    // The program's file name ("trekveld"): the X window class the desktop
    // groups by, its settings folder, its screenshots' names. Empty for the
    // examples: no class, memory or icon of their own.
    std::string program;
    std::string title;
    // The desktop file's name without ".desktop": the Wayland app id.
    std::string desktopId;
    // The icon, a PNG drawn from the program's art.
    const uint8_t* iconPng = nullptr;
    size_t iconPngSize = 0;
    WindowOptions options;
    // Keep the window's size and full-screen state for the next run.
    bool remember = false;
    // Recording the run, or playing a recorded one instead of opening a window.
    RecordOptions record;
    // Drawing into windows of other programs (Host::adoptWindow): the saver
    // names sdl::makeX11ForeignWindows (platform/host/sdl/ForeignWindow.h);
    // without it the host adopts no window and leaves X's errors alone.
    std::unique_ptr<sdl::ForeignWindows> (*foreignWindows)() = nullptr;
    // Presenting through an image shared with the X server: the programs
    // name sdl::makeX11WindowImage (platform/host/sdl/WindowImage.h);
    // without it SDL's window surface.
    std::unique_ptr<sdl::WindowImage> (*windowImage)() = nullptr;
    // Whether the program reads typed text that may be composed (dead keys,
    // the Compose key). Without, X's input method is given no compose table:
    // reading a UTF-8 locale's table is a quarter of the saver's start.
    bool composedText = true;
};

// For a program's main(): the setup of its window (class, desktop id, the
// icon the build embedded, remembering on) with the window and recording
// options taken out of `args` (a replay puts the recorded arguments in
// their place). False after printing "<program>: <what is wrong>" on
// standard error.
bool programWindowSetup(const std::string& program, const std::string& title, std::vector<std::string>& args,
                        WindowSetup& setup);

// ${XDG_CONFIG_HOME:-$HOME/.config}/<program>/window.ini; "" when neither is set.
std::string windowMemoryPath(const std::string& program);
// What the file says; anything unreadable or out of range reads as unknown.
RememberedWindow loadRememberedWindow(const std::string& path);
// Writes it, making the folder; false when it cannot.
bool saveRememberedWindow(const std::string& path, const RememberedWindow& window);

}  // namespace host
