#pragma once
// Where a program finds the files it ships with (levels, tile sets, puzzle
// collections). The old programs read them from the current directory; a
// program started from a desktop menu has some other current directory, so
// after it the folders are tried in this order:
//   1. the program's own folder (build/bin, where the build copies them);
//   2. the games data folder next to an installed program
//      (<prefix>/games/NAME -> <prefix>/share/games/NAME), wherever the
//      installed tree was moved;
//   3. the data folder of the configured install prefix;
//   4. the program's asset folder in the source tree it was built from.
// A caller that honours the current directory looks there first itself.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folders above that exist, in order, without repeats.
std::vector<std::filesystem::path> dataFolders(std::string_view program);

// The first of them holding `name` (exactly, or else in any letter case),
// as a host path; "" when none does.
std::string findDataFile(std::string_view program, std::string_view name);

}  // namespace platform
