#pragma once
// The profile functions over initialisation files ("control.ini").
//
// Where the files live: each program names its own folder once
// (setProfileFolder("flagora")), and a file name like "control.ini" is then
// ${XDG_CONFIG_HOME:-$HOME/.config}/<folder>/control.ini. The environment
// variable <FOLDER>_INI (FLAGORA_INI for the saver), when set and not empty,
// names the file to use instead, whatever file name is asked for.
//
// Reading never fails: a missing file, a file that cannot be read, a
// missing section or key, or a value that is not a number give the default.
// Sections and keys are compared without regard to case; lines that are
// neither a [section] nor key=value are skipped. Writing keeps every other
// line of the file as it was.

#include <string>
#include <string_view>

namespace win {

void setProfileFolder(std::string_view folder);
// The host path a profile file name resolves to.
std::string profilePath(std::string_view fileName);

// The value of `key` as a decimal integer (optional sign, leading blanks,
// trailing text ignored), or `defaultValue` when absent, not a number, or
// outside the range of int.
int getPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view fileName);
std::string getPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view fileName);
// Sets `key` to `value` in `section`, adding either if missing. False when
// the file could not be written, or exists but cannot be read (writing it
// then would lose what it holds); the file is then left as it was. Line
// breaks in the arguments are refused the same way.
bool writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view fileName);

}  // namespace win
