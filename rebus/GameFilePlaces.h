#pragma once
// Where the game finds its files. A player's own files are looked for in
// the current directory, as ever; the tile set and the collections that
// ship with the game lie in the program's data folder (beside the built
// program, or in the installed games data), which is where they are found
// when the current directory has none.

#include <string>

namespace rebus {

extern const char* const tileSetName;  // "VUROR.TLS"

// The data folder that holds the shipped tile set, in DOS form ending in a
// backslash; empty when there is none.
std::string dataDirectory();

// The tile set to load: the current directory's, else the program's.
std::string tileSetPath();

// Whether a normal file of that name exists.
bool normalFileExists(const std::string& path);

// How many normal files match *.RBS in `directory` ("" is the current
// one), and the name of the first.
int countRebusFiles(const std::string& directory, std::string& firstName);

}  // namespace rebus
