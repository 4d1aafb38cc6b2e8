#pragma once
// The byte layout shared by the tile-set file and the rebus files, and the
// readers of its pieces. Every reader checks what it reads before it
// trusts it and answers false on a short read or a value out of range;
// the game's loader and the builder's checker read through these alike.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/RunImage.h"

namespace rebus {

constexpr std::string_view rebusSignature = "TESSELLARIX";
constexpr std::string_view tileSignature = "VUROR TILES";
constexpr uint32_t fileVersion = 1;

constexpr int pieceSize = 49;  // tiles and chunks are 49 x 49
constexpr int piecePixels = pieceSize * pieceSize;
constexpr int chunkColumns = 9;
constexpr int chunkRows = 6;
constexpr int chunkCount = chunkColumns * chunkRows;    // 54
constexpr int pictureWidth = chunkColumns * pieceSize;  // 441
constexpr int pictureHeight = chunkRows * pieceSize;    // 294
constexpr int faceCount = 50;
constexpr int tileImageCount = 3 + faceCount;  // back, pressed back, cursor, faces
constexpr int maxRebusCount = 127;
constexpr int maxSolutionBytes = 88;
constexpr int solutionBufferSize = 91;
constexpr uint32_t maxRunCount = 32767;

// Where the bytes come from: a DOS file for the game, memory for the
// builder's checker and the fuzzer.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes; fewer only at the end or on an error.
    virtual size_t read(uint8_t* into, size_t size) = 0;
    virtual bool rewind() = 0;
};

class MemorySource final : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t read(uint8_t* into, size_t size) override;
    bool rewind() override {
        position_ = 0;
        return true;
    }
    size_t position() const { return position_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// The signature, read byte by byte up to 11 bytes or a line feed, and the
// version word, which must be 1.
bool readHeader(ByteSource& source, std::string_view signature);
// The count byte of a rebus file; false unless it is 1..127.
bool readRebusCount(ByteSource& source, int& count);
// One image record: width 49, fewer than 32768 runs, no more pixels than
// a 49 x 49 picture holds. `out` is only changed on success.
bool readImage(ByteSource& source, toolkit::RunImage& out);
// A stored solution: 1..88 bytes and its zero byte (at most 89 read).
// `out` receives the bytes without the zero, only on success.
bool readSolution(ByteSource& source, std::string& out);
// Reads past one rebus record, checking it as a load would.
bool skipRebus(ByteSource& source);

// The same, for writers: the bytes of one image record.
void appendImage(std::vector<uint8_t>& out, const toolkit::RunImage& image);
void appendHeader(std::vector<uint8_t>& out, std::string_view signature);

}  // namespace rebus
