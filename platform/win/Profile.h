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
// neither a [section] nor key=value are skipped.
//
// Writing changes only the values it writes: every other line, comment and
// line ending stays as it was, and a key keeps the spelling the file gives
// it. Each write replaces the whole file at once (a synced new file renamed
// over the old one); a symlinked file is written through to its target; an
// existing file keeps its mode, a new one is made 0600 in folders made 0700.

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FaultInjector;
}

namespace win {

void setProfileFolder(std::string_view folder);
// The host path a profile file name resolves to.
std::string profilePath(std::string_view fileName);

// The value of `key` as a decimal integer (optional sign, leading blanks,
// trailing text ignored), or `defaultValue` when absent, not a number, or
// outside the range of int.
int getPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view fileName);
std::string getPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::string_view fileName);
// Sets `key` to `value` in `section`, adding either if missing. False when
// the file could not be written, or exists but cannot be read (writing it
// then would lose what it holds); the file is then left as it was. Names a
// read could not find again are refused the same way: a section with
// blanks around it or a "]", a key that is empty, starts with "[" or ";",
// has blanks around it or holds "=", and line breaks anywhere.
bool writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view fileName);

struct ProfileEntry {
    std::string key;
    std::string value;
};
// Several keys of one section in one replace of the file, in order: all or
// none of them are written.
bool writePrivateProfileStrings(std::string_view section, const std::vector<ProfileEntry>& entries,
                                std::string_view fileName);
// The same with the fault hooks it meets given (null for none). The writes
// above meet those of the machine's DOS view, so that a test's injected
// create or write failure reaches the saver's settings too.
bool writePrivateProfileStrings(std::string_view section, const std::vector<ProfileEntry>& entries,
                                std::string_view fileName, platform::FaultInjector* faults);

}  // namespace win
