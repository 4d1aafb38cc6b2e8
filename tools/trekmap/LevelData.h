#pragma once
// A level as the builder holds it: the header text, the size and the four
// layers, before it becomes the bytes of a level file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trekmap {

constexpr size_t MaxNameLength = 20;

struct LevelData {
    std::string name;  // at most 20 characters
    int width = 0;
    int height = 0;
    std::vector<uint8_t> tile;
    std::vector<uint8_t> kind;
    std::vector<uint8_t> trigger;
    std::vector<uint8_t> link;

    void resize(int w, int h);
    bool operator==(const LevelData&) const = default;
};

// The level file: 21 header bytes, W, H, the layers.
std::vector<uint8_t> levelBytes(const LevelData& level);

// The kind a tile of the shipped sheet has by default, for sources that
// give only pictures.
uint8_t defaultKind(int tile);

// "" when the size is one a level file may have, else why not.
std::string checkSize(int width, int height);

// "" when every cell holds what the game can show and use, else the first
// cell that does not, by column and row: a tile past the 240 of the sheet,
// a switch without an id of 1..18, a region mark of no such switch.
std::string checkValues(const LevelData& level);

// "column C, row R" of a cell index.
std::string cellName(const LevelData& level, size_t cell);

// Whether `text` is UTF-8, and its longest start of at most `maxBytes`
// that ends on a character boundary.
bool isUtf8(std::string_view text);
std::string cutUtf8(std::string_view text, size_t maxBytes);

}  // namespace trekmap
