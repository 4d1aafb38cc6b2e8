#include "tools/trekmap/LevelData.h"

#include <algorithm>
#include <array>

#include "trekveld/LevelFile.h"

namespace trekmap {

void LevelData::resize(int w, int h) {
    width = w;
    height = h;
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    tile.assign(cells, 0);
    kind.assign(cells, 0);
    trigger.assign(cells, 0);
    link.assign(cells, 0);
}

std::vector<uint8_t> levelBytes(const LevelData& level) {
    std::vector<uint8_t> out(trek::LevelHeaderTextSize, 0);
    std::copy_n(level.name.begin(), std::min(level.name.size(), MaxNameLength), out.begin());
    auto put16 = [&](int v) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    put16(level.width);
    put16(level.height);
    for (const auto* layer : {&level.tile, &level.kind, &level.trigger, &level.link})
        out.insert(out.end(), layer->begin(), layer->end());
    return out;
}

uint8_t defaultKind(int t) {
    // As assets/trekveld/TILES.md lists them.
    constexpr std::array solid{1,  2,  3,  4,  5,  6,  7,  8,  13, 15, 23,  25,  26,
                               27, 28, 29, 34, 70, 71, 72, 80, 81, 82, 125, 126, 134};
    constexpr std::array ledge{42, 43, 44, 45, 46, 47, 50, 51, 52,  53,  54,  55,
                               56, 60, 63, 64, 65, 124, 133, 135, 136};
    if (t == 16)
        return trek::RampRight;
    if (t == 17)
        return trek::RampLeft;
    if (std::find(solid.begin(), solid.end(), t) != solid.end())
        return trek::Solid;
    if (std::find(ledge.begin(), ledge.end(), t) != ledge.end())
        return trek::Ledge;
    return trek::Empty;
}

std::string checkSize(int width, int height) {
    switch (trek::checkDimensions(width, height)) {
    case trek::LevelError::none: return "";
    case trek::LevelError::badWidth: return "width " + std::to_string(width) + " is outside 20..2046";
    case trek::LevelError::badHeight: return "height " + std::to_string(height) + " is outside 12..2046";
    default: return "width x height is more than 65535 cells";
    }
}

}  // namespace trekmap
