/*
 * Sizes a level's layers, checks its dimensions and cell values, and lays it out as the bytes of a
 * level file. Cells are stored row by row, so an index is row times width plus column in all four
 * layers. `levelBytes` checks nothing itself: size and values have to be checked before it is
 * called. The UTF-8 helpers work on plain text and touch no level.
 */
#include "tools/trekmap/LevelData.h"

#include <algorithm>
#include <array>

#include "trekveld/LevelFile.h"
#include "trekveld/LevelMap.h"

namespace trekmap {

// `assign` clears the old cells as well, where a vector's `resize` would keep them. Negative sizes
// would become huge counts, so check the size first.
void LevelData::resize(int w, int h) {
    width = w;
    height = h;
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    tile.assign(cells, 0);
    kind.assign(cells, 0);
    trigger.assign(cells, 0);
    link.assign(cells, 0);
}

// The header starts as zeros and takes at most 20 bytes of the name, so a shorter name is padded
// with zeros. The cut counts bytes and may split a UTF-8 character.
std::vector<uint8_t> levelBytes(const LevelData& level) {
    std::vector<uint8_t> out(trek::LevelHeaderTextSize, 0);
    std::copy_n(level.name.begin(), std::min(level.name.size(), MaxNameLength), out.begin());
    // Low byte first: 300 is 0x012C and is written as 2C 01.
    auto put16 = [&](int v) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    put16(level.width);
    put16(level.height);
    // The file carries no layer lengths, so a reader relies on this order and on each layer
    // holding width x height cells.
    for (const auto* layer : {&level.tile, &level.kind, &level.trigger, &level.link})
        out.insert(out.end(), layer->begin(), layer->end());
    return out;
}

// A tile in neither list, and not one of the two ramps, counts as empty, so a new solid tile must
// be listed here.
uint8_t defaultKind(int t) {
    // As assets/trekveld/TILES.md lists them.
    constexpr std::array solid{1,  2,  3,  4,  5,  6,  7,  8,  13, 15, 23,  25,  26,
                               27, 28, 29, 34, 70, 71, 72, 80, 81, 82, 125, 126, 134};
    constexpr std::array ledge{42, 43, 44, 45, 46, 47, 50, 51, 52, 53, 54, 55, 56, 60, 63, 64, 65, 124, 133, 135, 136};
    if (t == 16) return trek::RampRight;
    if (t == 17) return trek::RampLeft;
    if (std::find(solid.begin(), solid.end(), t) != solid.end()) return trek::Solid;
    if (std::find(ledge.begin(), ledge.end(), t) != ledge.end()) return trek::Ledge;
    return trek::Empty;
}

// The limits are decided by `checkDimensions`; the numbers in the messages are copies and must
// follow it. The last case is the product: 2046 x 32 is 65472 cells and fits, 2046 x 33 is 67518
// and does not.
std::string checkSize(int width, int height) {
    switch (trek::checkDimensions(width, height)) {
        case trek::LevelError::none:
            return "";
        case trek::LevelError::badWidth:
            return "width " + std::to_string(width) + " is outside 20..2046";
        case trek::LevelError::badHeight:
            return "height " + std::to_string(height) + " is outside 12..2046";
        default:
            return "width x height is more than 65535 cells";
    }
}

// Both numbers count from 0: at width 20, cell 45 is column 5, row 2. The minimum of 1 avoids a
// division by zero for a level without a size.
std::string cellName(const LevelData& level, size_t cell) {
    const size_t width = static_cast<size_t>(std::max(level.width, 1));
    return "column " + std::to_string(cell % width) + ", row " + std::to_string(cell / width);
}

// Indexes all layers by the length of `tile`, so they must be equally long. `kind` is not checked.
// On a cell that is no switch, a link is refused only between the last valid region mark and twice
// the mark base.
std::string checkValues(const LevelData& level) {
    constexpr int tileCount = 240;
    for (size_t i = 0; i < level.tile.size(); ++i) {
        const int tile = level.tile[i];
        const int trigger = level.trigger[i];
        const int link = level.link[i];
        if (tile >= tileCount)
            return cellName(level, i) + ": tile " + std::to_string(tile) + " is not on the tile sheet (0..239)";
        const bool isSwitch = trigger == trek::SwitchUp || trigger == trek::SwitchDown;
        if (isSwitch && (link < 1 || link > trek::MaxSwitchId))
            return cellName(level, i) + ": the switch has id " + std::to_string(link) + "; switch ids are 1.." +
                   std::to_string(trek::MaxSwitchId);
        // Marks of ids the game's old table went up to (99), past the 18 it holds.
        if (!isSwitch && trigger != trek::Excluded && link > trek::RegionMarkBase + trek::MaxSwitchId &&
            link < 2 * trek::RegionMarkBase)
            return cellName(level, i) + ": link " + std::to_string(link) + " marks a region of switch " +
                   std::to_string(link - trek::RegionMarkBase) + "; switch ids are 1.." +
                   std::to_string(trek::MaxSwitchId);
    }
    return "";
}

bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        // The high bits of the lead byte give the length; a stray continuation byte (0x80 to 0xBF)
        // gets 0 and is refused.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // C0 and C1 could only start overlong forms. The length test also keeps the loop below
        // from reading past the end.
        if (length == 0 || (length == 2 && lead < 0xC2) || (length == 4 && lead > 0xF4) || i + length > text.size())
            return false;
        // Keeps the payload bits of the lead byte, 5, 4 or 3 of them for lengths 2, 3 and 4. E2 82
        // AC starts as 2, becomes 0x82, then 0x20AC.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// `text[end]` is the first byte left out; if it continues a character, that character is dropped
// whole. Cutting 61 C3 A9 to 2 bytes finds A9, steps back to C3 and keeps only 61.
std::string cutUtf8(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    size_t end = maxBytes;
    // Back over the continuation bytes of a character cut in two.
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

}  // namespace trekmap
