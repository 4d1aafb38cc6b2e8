#pragma once
// Builds the bytes of the game's files from their sources: the tile set
// from its manifest and pictures, a rebus collection from its layout
// source, and the about box's pictures as run data in a C++ source.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rebusbuild {

// Everything built from one assets folder: file name -> bytes.
struct BuildOutput {
    std::map<std::string, std::vector<uint8_t>> dataFiles;  // VUROR.TLS, NAME.RBS
    std::string aboutArtSource;                             // empty without about pictures
};

// DIR/tiles/tiles.txt and the 53 pictures it names.
bool buildTileSet(const std::string& tilesDir, std::vector<uint8_t>& out, std::vector<std::string>& errors);
// One collection source; part pictures from `picturesDir`.
bool buildCollection(const std::string& sourcePath, const std::string& picturesDir, std::vector<uint8_t>& out,
                     std::vector<std::string>& errors);
// title.png and logo.png of `aboutDir` as the C++ source of their runs.
bool buildAboutArt(const std::string& aboutDir, std::string& out, std::vector<std::string>& errors);

// Whatever of tiles/, collections/ and about/ the folder holds. Nothing is
// returned when a single source has a fault.
bool buildAll(const std::string& assetsDir, BuildOutput& out, std::vector<std::string>& errors);

}  // namespace rebusbuild
