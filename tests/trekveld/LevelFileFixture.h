#pragma once
// Level files in memory for the loader and the restart.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "trekveld/LevelFile.h"

namespace trek::test {

// A level file whose layers count up from a different start each, so a
// byte read into the wrong place shows.
inline std::vector<uint8_t> levelBytes(int w, int h) {
    std::vector<uint8_t> bytes(LevelHeaderSize, 'x');
    bytes[20] = 0;
    bytes[21] = static_cast<uint8_t>(w & 0xFF);
    bytes[22] = static_cast<uint8_t>((w >> 8) & 0xFF);
    bytes[23] = static_cast<uint8_t>(h & 0xFF);
    bytes[24] = static_cast<uint8_t>((h >> 8) & 0xFF);
    int cells = w > 0 && h > 0 ? w * h : 0;
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < cells; ++i) bytes.push_back(static_cast<uint8_t>(layer * 50 + i));
    return bytes;
}

// The file in memory; a device error can be laid on one read request,
// which then transfers nothing (as DOS does after "ignore").
class MemoryLevelFile : public LevelFileAccess {
public:
    explicit MemoryLevelFile(std::vector<uint8_t> bytes) : data(std::move(bytes)) {}
    bool open(const std::string& name) override {
        opened.push_back(name);
        if (openFailures > 0) {
            --openFailures;
            pendingError = std::exchange(openError, 0);
            return false;
        }
        pos = 0;
        isOpen = true;
        return true;
    }
    int read(uint8_t* buffer, int count) override {
        ++reads;
        if (reads == errorAtRead) {
            pendingError = readError;
            if (readErrorRepeats-- > 1) ++errorAtRead;
            return 0;
        }
        int n = 0;
        while (n < count && pos < data.size()) buffer[n++] = data[pos++];
        return n;
    }
    void close() override { isOpen = false; }
    int takeDeviceError() override { return std::exchange(pendingError, 0); }

    std::vector<uint8_t> data;
    size_t pos = 0;
    bool isOpen = false;
    std::vector<std::string> opened;
    int openFailures = 0;
    int openError = 0;  // for the first failed open only
    int reads = 0;
    int errorAtRead = 0;
    int readErrorRepeats = 1;
    int readError = 0;
    int pendingError = 0;
};

}  // namespace trek::test
