/*
 * Reads the records of the game's files from a ByteSource and appends them to a byte vector.
 * Numbers are stored low byte first. Records follow one another without an index, so they must be
 * read in file order, and after a failure the position may lie inside a record. A rebus file is a
 * header, a count byte, then for each rebus a solution and 54 images; its first rebus starts at
 * byte 11 + 4 + 1 = 16.
 */
#include "rebus/GameFileFormat.h"

#include <algorithm>
#include <cstring>

namespace rebus {

size_t MemorySource::read(uint8_t* into, size_t size) {
    // position_ never passes size_, so the subtraction cannot wrap. With 10 bytes and position 8,
    // a request for 4 gives 2.
    const size_t n = std::min(size, size_ - position_);
    // An empty source may have a null pointer, which memcpy must not be given even for 0 bytes.
    if (n > 0) std::memcpy(into, data_ + position_, n);
    position_ += n;
    return n;
}

namespace {

bool readExactly(ByteSource& source, uint8_t* into, size_t size) { return source.read(into, size) == size; }

bool readU16(ByteSource& source, uint16_t& value) {
    uint8_t b[2];
    if (!readExactly(source, b, 2)) return false;
    value = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
}

bool readU32(ByteSource& source, uint32_t& value) {
    uint8_t b[4];
    if (!readExactly(source, b, 4)) return false;
    // Each byte is widened to 32 unsigned bits first, because a top byte of 128 or more shifted up
    // by 24 does not fit a signed int.
    value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
            static_cast<uint32_t>(b[3]) << 24;
    return true;
}

void appendU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void appendU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Width and runs of one record into `runs`, reusing its storage.
bool readRuns(ByteSource& source, uint16_t& width, std::vector<uint8_t>& runs) {
    uint32_t count = 0;
    if (!readU16(source, width) || !readU32(source, count)) return false;
    // Tested before the resize, so a damaged count cannot ask for more than 2 * 32767 = 65534
    // bytes.
    if (width != pieceSize || count > maxRunCount) return false;
    runs.resize(2 * static_cast<size_t>(count));
    if (!readExactly(source, runs.data(), runs.size())) return false;
    long pixels = 0;
    // A run is two bytes, and the second is its length in pixels.
    for (size_t i = 1; i < runs.size(); i += 2) pixels += runs[i];
    // More would draw above the tile's square, over its neighbours.
    return pixels <= piecePixels;
}

}  // namespace

bool readHeader(ByteSource& source, std::string_view signature) {
    std::string got;
    for (size_t i = 0; i < signature.size(); ++i) {
        uint8_t byte = 0;
        if (!readExactly(source, &byte, 1)) return false;
        if (byte == '\n') break;
        got.push_back(static_cast<char>(byte));
    }
    if (got != signature) return false;
    uint32_t version = 0;
    return readU32(source, version) && version == fileVersion;
}

bool readRebusCount(ByteSource& source, int& count) {
    uint8_t byte = 0;
    if (!readExactly(source, &byte, 1)) return false;
    // The count is a signed byte: 128..255 are negative.
    const int value = static_cast<int8_t>(byte);
    // A stored 200 arrives here as -56 and is refused.
    if (value < 1 || value > maxRebusCount) return false;
    count = value;
    return true;
}

bool readImage(ByteSource& source, toolkit::RunImage& out) {
    uint16_t width = 0;
    std::vector<uint8_t> runs;
    if (!readRuns(source, width, runs)) return false;
    out.width = width;
    out.runs = std::move(runs);
    return true;
}

bool readSolution(ByteSource& source, std::string& out) {
    std::string text;
    // The <= allows 89 reads: 88 text bytes and the closing zero.
    for (int i = 0; i <= maxSolutionBytes; ++i) {
        uint8_t byte = 0;
        if (!readExactly(source, &byte, 1)) return false;
        if (byte == 0) {
            if (text.empty()) return false;
            out = std::move(text);
            return true;
        }
        text.push_back(static_cast<char>(byte));
    }
    return false;  // 89 bytes and no end: the records after it are out of step
}

// Solutions and images vary in length, so the next rebus can only be found by reading through this
// one.
bool skipRebus(ByteSource& source) {
    std::string text;
    if (!readSolution(source, text)) return false;
    uint16_t width = 0;
    std::vector<uint8_t> runs;
    for (int c = 0; c < chunkCount; ++c)
        if (!readRuns(source, width, runs)) return false;
    return true;
}

void appendHeader(std::vector<uint8_t>& out, std::string_view signature) {
    out.insert(out.end(), signature.begin(), signature.end());
    appendU32(out, fileVersion);
}

void appendImage(std::vector<uint8_t>& out, const toolkit::RunImage& image) {
    // Nothing is checked here; readImage takes the record back only if it is 49 wide, with at most
    // 32767 runs and 2401 pixels.
    appendU16(out, image.width);
    appendU32(out, image.runCount());
    out.insert(out.end(), image.runs.begin(), image.runs.end());
}

}  // namespace rebus
