#pragma once
// What the game loads from its files: the tile set and the open rebus
// collection with its current rebus, and the loaders that fill them. A
// failed load leaves the previous contents exactly as they were.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rebus/GameFileFormat.h"
#include "rebus/PseudoRandom.h"
#include "toolkit/core/RunImage.h"

namespace rebus {

struct TileSet {
    toolkit::RunImage back;
    toolkit::RunImage pressedBack;
    toolkit::RunImage cursor;
    std::array<toolkit::RunImage, faceCount> faces;
};

struct RebusLibrary {
    int8_t rebusCount = 0;                             // 0 until a collection is open
    std::vector<uint8_t> usedFlags;                    // 1 = played since the flags were last cleared
    char solutionText[solutionBufferSize] = {};        // scrambled, zero-terminated
    std::array<toolkit::RunImage, chunkCount> chunks;  // top left first, 9 a row
    std::string baseName;                              // file name without directory and extension
    std::string directory;                             // ends in a separator, or empty

    void emptyChunks();
};

// Back, pressed back, cursor and the 50 faces, in file order.
bool readTileSet(ByteSource& source, TileSet& tiles);

// Rebus k of a file of `count` rebuses, from the file's start.
bool readRebus(ByteSource& source, int count, int k, std::string& solution,
               std::array<toolkit::RunImage, chunkCount>& chunks);

// The index of the next rebus to play: a clear flag, drawn at random when
// more than one is clear; clears every flag first when none is. -1 for
// an empty collection.
int pickRebus(std::vector<uint8_t>& usedFlags, PseudoRandom& random);

// Header and count, fresh flags, then a picked rebus (the New command).
bool openCollection(ByteSource& source, RebusLibrary& library, PseudoRandom& random);
// The next unplayed rebus of the open collection (the Again command).
bool loadNextRebus(ByteSource& source, RebusLibrary& library, PseudoRandom& random);

// Reads `path` through the DOS view for the command `mode` (cmNew,
// cmAgain or cmLoadTiles), showing the loading box on the desktop while
// it works. True on success.
bool loadGameFile(TileSet& tiles, RebusLibrary& library, const std::string& path, uint16_t mode);

}  // namespace rebus
