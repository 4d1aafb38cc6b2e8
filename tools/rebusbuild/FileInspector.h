#pragma once
// Reads a built tile-set or rebus file back with the game's own loader:
// `check` reports what it holds and whether the game accepts it, `dump`
// writes its pictures as PNG files for a person to look at.

#include <ostream>
#include <string>

namespace rebusbuild {

// True when the game would load every picture and rebus of the file.
bool checkFile(const std::string& path, std::ostream& report);

// Tile sets: every picture 2x and one sheet of all; rebus files: each
// rebus picture whole, 2x, as rebusNNN.png with its solution in rebusNNN.txt.
bool dumpFile(const std::string& path, const std::string& directory, std::ostream& report);

}  // namespace rebusbuild
