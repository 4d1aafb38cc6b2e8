#pragma once
// The screenshot keys: the page as the program drew it (indexed, with the
// program's palette) and the window as the user saw it (scaled, with the
// pointer and the bars), put into the user's Pictures folder as
// `xdg-user-dir PICTURES` names it (else the home folder), under the
// program's name and the time, never over an older picture.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/sdl/PageCanvas.h"

namespace host::sdl {

// $XDG_PICTURES_DIR when set; else XDG_PICTURES_DIR of
// ${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs when that folder exists;
// else $HOME; else ".".
std::string screenshotFolder();
// "<folder>/<title>-YYYYMMDD-HHMMSS"; the title reduced to letters,
// digits, '-' and '_' so that it makes a safe file name.
std::string screenshotBase(const std::string& folder, const std::string& title, std::time_t when);
// `base`, or base + "-2", "-3", ... : the first for which none of the
// pictures `taken` asks about exists yet.
std::string unusedBase(const std::string& base, const std::function<bool(const std::string&)>& taken);

// Reads the window as shown, as RGB rows.
using WindowReader = std::function<bool(std::vector<uint8_t>& rgb, int& w, int& h)>;
// Writes "<base>-page.png" and "<base>-window.png" for program `name` and
// says on standard error where they went (or that they could not be written).
void takeScreenshot(const std::string& name, const PageCanvas& canvas, const WindowReader& readWindow);

}  // namespace host::sdl
