// Feeds arbitrary bytes to the rebus game's file readers, as a tile set and
// as a rebus collection (New, then Again until the collection comes round).
// Whatever the bytes, nothing may touch memory it does not own; a refused
// load must leave what was loaded before exactly as it was, and what loads
// must be what the game can draw: 49-wide pictures within their square
// and a solution of 1 to 88 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/FuzzRequire.h"
#include "rebus/GameFiles.h"

namespace {

using fuzz::require;

void requireDrawable(const toolkit::RunImage& image) {
    require(image.width == rebus::pieceSize);
    long pixels = 0;
    for (size_t i = 1; i < image.runs.size(); i += 2) pixels += image.runs[i];
    require(pixels <= rebus::piecePixels);
}

bool sameImages(const toolkit::RunImage& a, const toolkit::RunImage& b) {
    return a.width == b.width && a.runs == b.runs;
}

bool sameTiles(const rebus::TileSet& a, const rebus::TileSet& b) {
    if (!sameImages(a.back, b.back) || !sameImages(a.pressedBack, b.pressedBack) || !sameImages(a.cursor, b.cursor))
        return false;
    for (int f = 0; f < rebus::faceCount; ++f)
        if (!sameImages(a.faces[f], b.faces[f])) return false;
    return true;
}

bool sameLibrary(const rebus::RebusLibrary& a, const rebus::RebusLibrary& b) {
    if (a.rebusCount != b.rebusCount || a.usedFlags != b.usedFlags ||
        std::memcmp(a.solutionText, b.solutionText, sizeof a.solutionText) != 0)
        return false;
    for (int c = 0; c < rebus::chunkCount; ++c)
        if (!sameImages(a.chunks[c], b.chunks[c])) return false;
    return true;
}

// What every load starts from: a marker that a refused load must keep.
rebus::RebusLibrary previousLibrary() {
    rebus::RebusLibrary l;
    l.rebusCount = 1;
    l.usedFlags = {1};
    std::strcpy(l.solutionText, "OLD");
    l.chunks[7].width = 49;
    l.chunks[7].runs = {3, 9};
    return l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rebus::MemorySource source(data, size);

    rebus::TileSet tiles;
    tiles.faces[4].width = 49;
    tiles.faces[4].runs = {5, 1};
    const rebus::TileSet tilesBefore = tiles;
    if (rebus::readTileSet(source, tiles)) {
        requireDrawable(tiles.back);
        requireDrawable(tiles.pressedBack);
        requireDrawable(tiles.cursor);
        for (const auto& face : tiles.faces) requireDrawable(face);
    } else {
        require(sameTiles(tiles, tilesBefore));
    }

    rebus::PseudoRandom random;
    random.seed(static_cast<uint32_t>(size));
    rebus::RebusLibrary library = previousLibrary();
    source.rewind();
    bool loaded = rebus::openCollection(source, library, random);
    for (int again = 0; again < 3; ++again) {
        if (loaded) {
            require(library.rebusCount >= 1 && library.rebusCount <= rebus::maxRebusCount);
            require(library.usedFlags.size() == static_cast<size_t>(library.rebusCount));
            const size_t length = std::strlen(library.solutionText);
            require(length >= 1 && length <= rebus::maxSolutionBytes);
            for (const auto& chunk : library.chunks) requireDrawable(chunk);
        }
        const rebus::RebusLibrary before = library;
        source.rewind();
        loaded = rebus::loadNextRebus(source, library, random);
        if (!loaded) require(sameLibrary(library, before));
    }
    return 0;
}
