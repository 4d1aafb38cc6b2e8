/*
 * Fills the tile set and the rebus library from a ByteSource. The readers work on local objects
 * and move them into the caller's only after the last read has succeeded. openCollection and
 * loadNextRebus meet in loadPicked, which picks an index, rewinds and has readRebus walk the file
 * from its start. loadGameFile chooses the loader by command and supplies a DOS file as the
 * source.
 */
#include "rebus/GameFiles.h"

#include <cstring>

#include "platform/Session.h"
#include "platform/dos/DosFileSystem.h"
#include "rebus/GameCommands.h"
#include "rebus/LoadingBox.h"

namespace rebus {

void RebusLibrary::emptyChunks() { chunks = {}; }

bool readTileSet(ByteSource& source, TileSet& tiles) {
    if (!readHeader(source, tileSignature)) return false;
    TileSet fresh;
    if (!readImage(source, fresh.back) || !readImage(source, fresh.pressedBack) || !readImage(source, fresh.cursor))
        return false;
    for (toolkit::RunImage& face : fresh.faces)
        if (!readImage(source, face)) return false;
    tiles = std::move(fresh);
    return true;
}

bool readRebus(ByteSource& source, int count, int k, std::string& solution,
               std::array<toolkit::RunImage, chunkCount>& chunks) {
    int inFile = 0;
    // The count is read again: the file may have changed since it was opened.
    if (!readHeader(source, rebusSignature) || !readRebusCount(source, inFile)) return false;
    // A file whose count has changed no longer fits the flags from which k was picked.
    if (inFile != count || k < 0 || k >= count) return false;
    for (int skip = 0; skip < k; ++skip)
        if (!skipRebus(source)) return false;
    std::string text;
    std::array<toolkit::RunImage, chunkCount> fresh;
    if (!readSolution(source, text)) return false;
    for (toolkit::RunImage& chunk : fresh)
        if (!readImage(source, chunk)) return false;
    solution = std::move(text);
    chunks = std::move(fresh);
    return true;
}

// Clears the flags when all are set, but does not mark the picked rebus; loadPicked does that
// after the load. Flags 1, 0, 1 give index 1 without a draw, while 1, 0, 0 draw until 1 or 2 comes
// up.
int pickRebus(std::vector<uint8_t>& usedFlags, PseudoRandom& random) {
    const int n = static_cast<int>(usedFlags.size());
    if (n == 0) return -1;
    int clear = 0;
    int lastClear = 0;
    for (int i = 0; i < n; ++i)
        if (usedFlags[i] == 0) {
            ++clear;
            lastClear = i;
        }
    // With a single rebus, clear becomes 1 and lastClear is still 0, the right index, so the same
    // rebus is played again.
    if (clear == 0) {
        usedFlags.assign(usedFlags.size(), 0);
        clear = n;
    }
    if (clear == 1) return lastClear;
    random.seedFromClock();
    int k = 0;
    // At least two flags are clear here, so there is something for a draw to hit.
    do k = random.random(n);
    while (usedFlags[k] != 0);
    return k;
}

namespace {

// Picks and loads into `library` with the given count and flags; the
// library takes them only when the rebus was read whole.
bool loadPicked(ByteSource& source, RebusLibrary& library, int count, std::vector<uint8_t> flags,
                PseudoRandom& random) {
    const int k = pickRebus(flags, random);
    if (k < 0) return false;
    std::string solution;
    std::array<toolkit::RunImage, chunkCount> chunks;
    // The rewind is needed because openCollection has already read the header and count from this
    // source.
    if (!source.rewind() || !readRebus(source, count, k, solution, chunks)) return false;
    // flags is this function's own copy, so a failed read above leaves the rebus unplayed in the
    // library.
    flags[k] = 1;
    library.rebusCount = static_cast<int8_t>(count);
    library.usedFlags = std::move(flags);
    std::memset(library.solutionText, 0, sizeof library.solutionText);
    // readSolution lets through at most 88 bytes, so the 91-byte buffer, cleared just before,
    // keeps a terminating zero.
    std::memcpy(library.solutionText, solution.data(), solution.size());
    library.chunks = std::move(chunks);
    return true;
}

// A file opened through the program's DOS view, closed when it goes.
class DosSource final : public ByteSource {
public:
    explicit DosSource(platform::DosFileSystem& dos) : dos_(dos) {}
    ~DosSource() override {
        if (open_) dos_.close(handle_);
    }
    // A copy would close the same handle a second time.
    DosSource(const DosSource&) = delete;
    DosSource& operator=(const DosSource&) = delete;

    bool open(const std::string& path) {
        open_ = dos_.open(path, platform::OpenMode::read, handle_) == platform::DosError::none;
        return open_;
    }
    size_t read(uint8_t* into, size_t size) override {
        size_t got = 0;
        // An error counts as no bytes at all, which readExactly sees as a short read.
        if (dos_.read(handle_, into, size, got) != platform::DosError::none) return 0;
        return got;
    }
    bool rewind() override {
        uint32_t position = 0;
        return dos_.seek(handle_, 0, platform::SeekOrigin::start, position) == platform::DosError::none;
    }

private:
    platform::DosFileSystem& dos_;
    uint16_t handle_ = 0;
    bool open_ = false;
};

}  // namespace

bool openCollection(ByteSource& source, RebusLibrary& library, PseudoRandom& random) {
    int count = 0;
    if (!readHeader(source, rebusSignature) || !readRebusCount(source, count)) return false;
    return loadPicked(source, library, count, std::vector<uint8_t>(static_cast<size_t>(count), 0), random);
}

bool loadNextRebus(ByteSource& source, RebusLibrary& library, PseudoRandom& random) {
    // Until a collection is open the count is 0 and there is nothing to continue.
    if (library.rebusCount <= 0 || library.usedFlags.size() != static_cast<size_t>(library.rebusCount)) return false;
    return loadPicked(source, library, library.rebusCount, library.usedFlags, random);
}

bool loadGameFile(TileSet& tiles, RebusLibrary& library, const std::string& path, uint16_t mode) {
    if (mode == cmLoadTiles) {
        // The tile set is read by its bare name; no rebus file is open after it.
        library.baseName.clear();
        library.directory.clear();
    }
    // Locals are destroyed in reverse order, so the file is closed before the box goes.
    const LoadingBox box;
    DosSource file(platform::currentDos());
    if (!file.open(path)) return false;
    switch (mode) {
        case cmNew:
            return openCollection(file, library, sharedRandom());
        case cmAgain:
            return loadNextRebus(file, library, sharedRandom());
        case cmLoadTiles:
            return readTileSet(file, tiles);
        default:
            return false;
    }
}

}  // namespace rebus
