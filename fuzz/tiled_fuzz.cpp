// Feeds arbitrary text to trekmap's Tiled map reader. Whatever the text,
// nothing may touch memory it does not own and nothing may throw; a map
// that reads gives a level the game takes, with its name whole, and a level
// fit for Tiled comes back from the writer as it went in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzRequire.h"
#include "tools/trekmap/LevelData.h"
#include "tools/trekmap/TiledMap.h"
#include "trekveld/LevelFile.h"
#include "trekveld/LevelMap.h"

namespace {
using fuzz::require;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trekmap::LevelData level;
    std::string error;
    if (!trekmap::parseTiledMap(std::string_view(reinterpret_cast<const char*>(data), size), level, error)) {
        require(!error.empty());
        return 0;
    }
    require(level.name.size() <= trekmap::MaxNameLength && trekmap::isUtf8(level.name));
    trek::LevelMap map;
    require(trek::parseLevel(trekmap::levelBytes(level), map) == trek::LevelError::none);
    if (trekmap::checkValues(level).empty()) {
        trekmap::LevelData back;
        require(trekmap::parseTiledMap(trekmap::toTiledMap(level, "tiles.png", "values.png"), back, error));
        require(back == level);
    }
    return 0;
}
