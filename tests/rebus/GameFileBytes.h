#pragma once
// Tile-set and rebus files for tests, put together byte by byte (not with
// the program's own writers, so that a fault shared by writer and reader
// cannot hide).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rebus/SolutionScrambler.h"

namespace rebustest {

struct Bytes {
    std::string data;

    Bytes& raw(std::string_view s) {
        data += s;
        return *this;
    }
    Bytes& u8(int v) {
        data.push_back(static_cast<char>(v & 0xFF));
        return *this;
    }
    Bytes& u16(int v) { return u8(v).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(static_cast<int>(v & 0xFFFF)).u16(static_cast<int>(v >> 16)); }
    // An image record: `width`, then the (colour, length) pairs.
    Bytes& image(int width, const std::vector<std::pair<int, int>>& runs) {
        u16(width).u32(static_cast<uint32_t>(runs.size()));
        for (const auto& [colour, length] : runs) u8(colour).u8(length);
        return *this;
    }
    // A whole 49 x 49 picture of one colour: 9 runs of 255 and one of 106.
    Bytes& solid(int colour) {
        std::vector<std::pair<int, int>> runs(9, {colour, 255});
        runs.push_back({colour, 106});
        return image(49, runs);
    }
    // A stored solution and its zero byte.
    Bytes& solution(std::string_view plain) { return raw(rebus::scramble(plain)).u8(0); }
    // Solution and 54 chunks; chunk c is of colour (colourBase + c) % 16.
    Bytes& rebus(std::string_view plain, int colourBase) {
        solution(plain);
        for (int c = 0; c < 54; ++c) solid((colourBase + c) % 16);
        return *this;
    }
};

inline Bytes rebusHeader(int count, uint32_t version = 1) {
    Bytes b;
    b.raw("TESSELLARIX").u32(version).u8(count);
    return b;
}

// A file of the given solutions; rebus k's chunks start at colour k.
inline std::string rebusFile(const std::vector<std::string>& solutions) {
    Bytes b = rebusHeader(static_cast<int>(solutions.size()));
    for (size_t k = 0; k < solutions.size(); ++k) b.rebus(solutions[k], static_cast<int>(k));
    return b.data;
}

// `images` pictures; picture i is of colour i % 16.
inline std::string tileFile(int images) {
    Bytes b;
    b.raw("VUROR TILES").u32(1);
    for (int i = 0; i < images; ++i) b.solid(i % 16);
    return b.data;
}

}  // namespace rebustest
