#pragma once
// The screen-saver library: the program entry with its run and configure
// modes, the full-screen saver window that ends on input, the password
// prompt and the change-password dialog. A saver module provides its window
// procedure, its configuration dialog procedure and its resources (string
// 1007, its section name, and the password dialogs' templates 2000, 2001,
// 2002) and hands them to screenSaverMain.
//
// Beyond the old library, a saver also runs inside a Linux screen-saver
// framework (XScreenSaver): given "-window-id ID", or "-root" (the window
// XSCREENSAVER_WINDOW names, else the root window), or started without
// switches while XSCREENSAVER_WINDOW names a window, it draws into that
// window until it is killed and never asks for a password (the framework
// locks). The framework's "-delay MICROSECONDS" sets the time between
// ticks; "-fps" is accepted.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Dialog.h"
#include "platform/win/Resources.h"
#include "platform/win/Window.h"

namespace win::scrnsave {

struct ScreenSaverModule {
    const ResourceModule* resources = nullptr;
    WndProc saverProc = nullptr;
    DlgProc configureDialog = nullptr;
    bool (*registerDialogClasses)() = nullptr;
    // The folder of its profile under the user's configuration directory.
    std::string profileFolder;
};

// The library's text buffers; the module fills most of them from its
// string table each time it reads its settings, the library the name.
struct SaverTexts {
    std::string appName;  // the module's section
    std::string protectedKey;
    std::string iniFile;
    std::string passwordSection;
    std::string passwordKey;
    std::string mismatch;  // new and retyped passwords differ
    std::string changeCaption;
    std::string badOldPassword;
    std::string helpFile;
    std::string noHelpMemory;
};
SaverTexts& saverTexts();

enum class RunMode : uint8_t {
    run,             // "/s": full screen until input
    configure,       // the configuration dialog without owner
    configureOwned,  // "/c", "-c", "c": owned by the active window
    embedded,        // inside a framework's window
};

struct CommandLine {
    RunMode mode = RunMode::configure;
    uint64_t windowId = 0;  // embedded: 0 for the root window
    int64_t delayUs = -1;   // embedded: the framework's -delay, -1 when not given
    std::string error;      // set when the command line cannot be run: why
};

// The longest -delay taken (a minute); a larger one is ignored.
inline constexpr uint64_t maxDelayUs = 60'000'000;

// The framework's options are looked for first, anywhere in `args`, as
// "-name", "--name" or "--name=value"; ids and delays are decimal or 0x hex.
// Without "-root" or "-window-id", switches are read as the old library did:
// "/s" or "-s" runs; "/c", "-c" and "c" configure owned; anything else
// configures. `environmentWindow` is XSCREENSAVER_WINDOW's value (null when
// unset).
CommandLine parseCommandLine(const std::vector<std::string>& args, const char* environmentWindow);

// The saver's page for a screen (or a framework's window) of `width` x
// `height` pixels, which the host shows scaled to fill it: on a screen of
// more than twice 1920 x 1080 in both directions the page is that screen
// divided by the largest whole factor that keeps it at least that big, so
// the flags look as they do on such a screen; a window narrower or lower
// than `smallestPageSide` gets a page a whole multiple of it that is not,
// shown shrunk, so it shows whole flags.
inline constexpr int smallestPageSide = 96;
void saverPageSize(int width, int height, int& pageWidth, int& pageHeight);

// Runs the module: returns the exit code. A command line that cannot be run
// (a -window-id that is no window) prints one line on standard error and
// answers 1.
int screenSaverMain(const ScreenSaverModule& module, const std::vector<std::string>& args);

// The module in use (set by screenSaverMain; tests set it themselves).
void setCurrentModule(const ScreenSaverModule* module);
const ScreenSaverModule* currentModule();

// The default saver procedure: ends the saver on a key (modifiers and locks
// too), a click, a turn of the wheel, a mouse movement of more than a few
// pixels or a request to close the window, first asking for the password
// when protection is on. The saver procedure passes its messages on to it.
LResult DefScreenSaverProc(Window* window, unsigned message, WParam wParam, LParam lParam);
// How far the mouse may move before it counts as the user being back.
inline constexpr int mouseMoveThreshold = 4;
// Whether the saver being run is password protected (read when it starts).
bool passwordProtection();
// Whether the saver runs in a framework's window, and the framework's delay
// between ticks (-1 when not given, or not embedded).
void setEmbedded(bool embedded, int64_t delayUs = -1);
int64_t frameworkDelayUs();

// Control ids the password templates use for their edit fields.
inline constexpr int idOldPassword = 101;
inline constexpr int idNewPassword = 102;
inline constexpr int idRetypePassword = 103;
inline constexpr int idPassword = 101;  // in the prompt, 2001

// The change-password dialog (template 2000), modal. False when it could
// not be opened (no template); then nothing happened.
bool changePassword(Window* owner);
// The password prompt (template 2001), centred on the screen area: true
// when the right password was given; a wrong one shows 2002 and answers
// false. `typed`, when a character, is already in the field: the key that
// woke the prompt was the password's first.
bool askPassword(Window* owner, uint8_t typed = 0);

}  // namespace win::scrnsave
