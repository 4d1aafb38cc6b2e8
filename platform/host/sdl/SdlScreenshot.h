#pragma once
// Where the screenshot keys put their pictures: the user's Pictures folder
// as `xdg-user-dir PICTURES` names it (else the home folder), under the
// program's name and the time, never over an older picture.

#include <ctime>
#include <functional>
#include <string>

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

}  // namespace host::sdl
