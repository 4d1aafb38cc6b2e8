// Feeds arbitrary text to trekmap's level source reader. Whatever the text,
// nothing may touch memory it does not own; a source that reads gives a
// level of a size the game takes, whose bytes the game's loader accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzRequire.h"
#include "tools/trekmap/LevelData.h"
#include "tools/trekmap/LevelSource.h"
#include "trekveld/LevelFile.h"
#include "trekveld/LevelMap.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trekmap::LevelData level;
    std::string error;
    if (!trekmap::parseLevelSource(std::string_view(reinterpret_cast<const char*>(data), size), level, error)) {
        require(!error.empty());
        return 0;
    }
    require(level.name.size() <= trekmap::MaxNameLength);
    require(trekmap::checkSize(level.width, level.height).empty());
    (void)trekmap::checkValues(level);
    trek::LevelMap map;
    require(trek::parseLevel(trekmap::levelBytes(level), map) == trek::LevelError::none);
    require(map.W == level.width && map.H == level.height && map.tile == level.tile);
    return 0;
}
