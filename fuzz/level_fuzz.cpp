// Feeds arbitrary bytes to trekveld's level loader as the level file, and
// plays what loads for a few thousand steps with keys that change as the
// bytes say. Whatever the bytes, nothing may touch memory it does not own;
// a refused file must leave the map that was loaded before as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "trekveld/GameShell.h"
#include "trekveld/Hero.h"
#include "trekveld/LevelFile.h"
#include "trekveld/LevelMap.h"
#include "trekveld/PlayLoop.h"

namespace {

class Bytes : public trek::LevelFileAccess {
public:
    std::vector<uint8_t> data;
    size_t at = 0;
    bool open(const std::string&) override {
        at = 0;
        return true;
    }
    int read(uint8_t* buffer, int count) override {
        const size_t n = std::min(static_cast<size_t>(count), data.size() - at);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), n, buffer);
        at += n;
        return static_cast<int>(n);
    }
    void close() override {}
    int takeDeviceError() override { return 0; }
};

// Left, right and space held as the script says, changing every few steps.
class KeyScript : public trek::GameShell {
public:
    uint32_t state = 1;
    int held = 0;
    bool isKeyHeld(int scan) override {
        return (scan == trek::kbLeft && (held & 1)) || (scan == trek::kbRight && (held & 2)) ||
               (scan == trek::kbSpace && (held & 4));
    }
    void next(int stepNumber) {
        if (stepNumber % 7 == 0) {
            state = state * 1103515245u + 12345u;
            held = static_cast<int>(state >> 16) & 7;
        }
    }
    uint32_t biosTicks() override { return ticks; }
    uint32_t ticks = 0;
};

// A small level that loads, so that a refused file has a map to keep.
std::vector<uint8_t> plainLevel() {
    std::vector<uint8_t> bytes(21, 0);
    const int w = 20, h = 12;
    bytes.insert(bytes.end(), {w, 0, h, 0});
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < w * h; ++i) bytes.push_back(layer == 1 && i / w == h - 1 ? trek::Solid : 0);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Bytes file;
    static KeyScript shell;
    trek::setLevelFileAccess(&file);
    trek::setShell(&shell);
    file.data = plainLevel();
    if (trek::loadLevel("LEVEL.LVL") != trek::loadOk) std::abort();
    const trek::LevelMap before = trek::levelMap;

    file.data.assign(data, data + size);
    if (trek::loadLevel("LEVEL.LVL") != trek::loadOk) {
        if (trek::levelMap.tile != before.tile || trek::levelMap.W != before.W || trek::levelMap.H != before.H)
            std::abort();
        return 0;
    }
    shell.state = static_cast<uint32_t>(size) * 2654435761u + 1;
    trek::resetWorld();
    for (int i = 0; i < 3000; ++i) {
        shell.next(i);
        shell.ticks += 7;
        trek::step();
    }
    return 0;
}
