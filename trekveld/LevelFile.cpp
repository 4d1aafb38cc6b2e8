/*
 * Loads a level file into levelMap, repeating a failed file operation while the user agrees to it.
 * loadLevel opens the file, gathers its bytes in a buffer, closes it and only then parses, so a
 * load that fails on the way leaves the previous map alone. The installed file access and retry
 * question are shared by the helpers here. Opening is the one step that copes with no file access
 * being installed, so it has to come first.
 */
#include "trekveld/LevelFile.h"

#include <array>
#include <utility>
#include <vector>

#include "trekveld/DeviceErrorTable.h"

namespace trek {

std::string mapFileName = "WUMPO3.LVL";

namespace {

LevelFileAccess* fileAccess = nullptr;
AskRetry askRetry;

constexpr std::array<std::string_view, 5> RetryLines = {
    "The loading of the new map", "was interrupted due to", "", "", "Attemp to load again?",
};

// Low byte first, and both bytes must exist. FF FF becomes -1, which checkDimensions refuses as
// too small.
int16_t readInt16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
}

bool userRetries(int errorNumber) {
    // With no question installed the answer is no, which ends every retry loop below.
    if (!askRetry) return false;
    return askRetry(RetryLines, deviceErrorText(errorNumber));
}

// One read request and its device-error check, repeated while the user
// asks to. Anything short of `count` bytes without a device error is the
// end of the file.
enum class ReadOutcome { complete, declined, endOfFile };

ReadOutcome readChecked(uint8_t* buffer, int count) {
    for (;;) {
        int got = fileAccess->read(buffer, count);
        int error = fileAccess->takeDeviceError();
        // The error is looked at before the byte count, so a short read caused by the device is
        // not taken for the end of the file.
        if (error != 0) {
            if (userRetries(error)) continue;
            return ReadOutcome::declined;
        }
        return got == count ? ReadOutcome::complete : ReadOutcome::endOfFile;
    }
}

bool openChecked(const std::string& name) {
    for (;;) {
        if (fileAccess && fileAccess->open(name)) return true;
        int error = fileAccess ? fileAccess->takeDeviceError() : 0;
        // An open that fails without a device error is reported as errMapOpen.
        if (!userRetries(error != 0 ? error : errMapOpen)) return false;
    }
}

// Declining here fails the whole load, although all the bytes have been read by then.
bool closeChecked() {
    for (;;) {
        fileAccess->close();
        int error = fileAccess->takeDeviceError();
        if (error == 0) return true;
        if (!userRetries(error)) return false;
    }
}

// The file's bytes up to its last layer, or empty when it cannot be had.
std::vector<uint8_t> readLevelBytes() {
    std::vector<uint8_t> bytes(LevelHeaderSize);
    // Header text, then W, then H: three requests, each checked on its own.
    if (readChecked(bytes.data(), LevelHeaderTextSize) != ReadOutcome::complete ||
        readChecked(bytes.data() + LevelHeaderTextSize, 2) != ReadOutcome::complete ||
        readChecked(bytes.data() + LevelHeaderTextSize + 2, 2) != ReadOutcome::complete)
        return {};
    int width = readInt16(bytes, LevelHeaderTextSize);
    int height = readInt16(bytes, LevelHeaderTextSize + 2);
    // Must precede the size calculation: a negative side cast to size_t would ask for an enormous
    // buffer.
    if (checkDimensions(width, height) != LevelError::none) return {};
    // The smallest map, 20 x 12, has 240 cells and so 960 layer bytes, 985 with the header.
    size_t layers = 4 * static_cast<size_t>(width) * static_cast<size_t>(height);
    bytes.resize(LevelHeaderSize + layers);
    // One byte per request, as the device-error check must follow each
    // read to offer a retry of exactly that byte.
    for (size_t i = LevelHeaderSize; i < bytes.size(); ++i) {
        if (readChecked(&bytes[i], 1) != ReadOutcome::complete) return {};
    }
    return bytes;
}

}  // namespace

LevelError checkDimensions(int width, int height) {
    if (width < MinMapWidth || width > MaxMapSide) return LevelError::badWidth;
    if (height < MinMapHeight || height > MaxMapSide) return LevelError::badHeight;
    // The sides are bounded by now, so the product is at most 2046 * 2046 and cannot overflow a
    // 32-bit int.
    if (width * height > MaxMapCells) return LevelError::tooManyCells;
    return LevelError::none;
}

LevelError parseLevel(std::span<const uint8_t> bytes, LevelMap& map) {
    if (bytes.size() < static_cast<size_t>(LevelHeaderSize)) return LevelError::tooShort;
    int16_t width = readInt16(bytes, LevelHeaderTextSize);
    int16_t height = readInt16(bytes, LevelHeaderTextSize + 2);
    if (LevelError e = checkDimensions(width, height); e != LevelError::none) return e;
    size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (bytes.size() < LevelHeaderSize + 4 * cells) return LevelError::tooShort;

    auto layer = [&](size_t n) {
        // For 240 cells the link layer, n = 3, starts at byte 25 + 720 = 745.
        auto first = bytes.begin() + static_cast<std::ptrdiff_t>(LevelHeaderSize + n * cells);
        return std::vector<uint8_t>(first, first + static_cast<std::ptrdiff_t>(cells));
    };
    // All checks come before this first write, so a refused file changes nothing in the map.
    map.W = width;
    map.H = height;
    map.tile = layer(0);
    map.kind = layer(1);
    map.trigger = layer(2);
    map.link = layer(3);
    map.limitX = computeLimitX(width);
    map.limitY = computeLimitY(height);
    return LevelError::none;
}

void setLevelFileAccess(LevelFileAccess* access) { fileAccess = access; }

void setRetryQuestion(AskRetry ask) { askRetry = std::move(ask); }

int loadLevel(const std::string& name) {
    if (!openChecked(name)) return loadFailed;
    std::vector<uint8_t> bytes = readLevelBytes();
    // Empty can only mean failure, since a successful read returns at least the header.
    if (bytes.empty()) {
        fileAccess->close();
        // Drops any error from this close, so that the next load does not find it and blame its
        // own first request.
        fileAccess->takeDeviceError();
        return loadFailed;
    }
    if (!closeChecked()) return loadFailed;
    return parseLevel(bytes, levelMap) == LevelError::none ? loadOk : loadFailed;
}

}  // namespace trek
