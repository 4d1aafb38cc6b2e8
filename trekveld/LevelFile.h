#pragma once
// The level file: a 21-byte header text, W and H (little-endian signed
// 16-bit) and the four layers tile, kind, trigger and link of W x H bytes
// each. Parsing is a pure function of the bytes; loading reads through the
// program's DOS file access and offers a retry on every device error.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "trekveld/LevelMap.h"

namespace trek {

constexpr int LevelHeaderTextSize = 21;  // "12345678901234567890" and its terminator
constexpr int LevelHeaderSize = LevelHeaderTextSize + 4;

// loadLevel's results.
enum LoadResult : int {
    loadOk = 0,
    loadFailed = 1,    // unreadable or unusable file, or the user declined to retry
    loadNoMemory = 2,  // kept for the callers' exit path; layers of at most 64 KiB do not fail
};

enum class LevelError {
    none,
    tooShort,      // fewer bytes than the header or than W x H promises
    badWidth,      // W outside MinMapWidth..MaxMapSide
    badHeight,     // H outside MinMapHeight..MaxMapSide
    tooManyCells,  // W x H beyond MaxMapCells
};

LevelError checkDimensions(int width, int height);

// Bytes of a whole level file into `map`'s size, layers and camera limits.
// Bytes past the last layer are ignored. On error `map` is left as it was.
// The region table is not touched.
LevelError parseLevel(std::span<const uint8_t> bytes, LevelMap& map);

// The file operations the loader needs; the program backs them with its
// DOS-style file system, whose device-error hook records the numbers.
class LevelFileAccess {
public:
    virtual ~LevelFileAccess() = default;
    virtual bool open(const std::string& name) = 0;
    // Up to `count` bytes into `buffer`; the number read, 0 at the end.
    virtual int read(uint8_t* buffer, int count) = 0;
    virtual void close() = 0;
    // The number the device-error hook recorded since the last call (0 = none).
    virtual int takeDeviceError() = 0;
};

// Shows the retry box with these lines and the error message as its last
// line; true for "Yes".
using AskRetry = std::function<bool(std::span<const std::string_view> lines, std::string_view message)>;

// Both stay installed for the run; without them every open fails and no
// retry is offered.
void setLevelFileAccess(LevelFileAccess* access);
void setRetryQuestion(AskRetry ask);

// The level the game loads at start and on every restart: a DOS name or a
// host path, of any length.
extern std::string mapFileName;

// Reads the named file into `levelMap`, keeping its region table. A failed
// load leaves the previous map whole.
int loadLevel(const std::string& name);

}  // namespace trek
