#pragma once
// Where the screenshot key puts its pictures: the user's pictures folder
// when the desktop names one, else the current directory, under the
// program's name and the time, so that shots never overwrite each other.

#include <ctime>
#include <string>

namespace host::sdl {

// The folder: $XDG_PICTURES_DIR when set and not empty, else ".".
std::string screenshotFolder();
// "<folder>/<title>-YYYYMMDD-HHMMSS"; the title reduced to letters,
// digits, '-' and '_' so that it makes a safe file name.
std::string screenshotBase(const std::string& folder, const std::string& title, std::time_t when);

}  // namespace host::sdl
