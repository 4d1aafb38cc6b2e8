// trekmap: builds trekveld levels from their readable sources (or from
// maps drawn in the Tiled editor) and proves a built level can be finished
// only with every switch facing down.
//
//   trekmap build SOURCE LEVEL.LVL     a .txt source or a Tiled .json map
//   trekmap tiled SOURCE MAP.json      the source as a Tiled map, with the two
//                                      tileset pictures beside it
//   trekmap same SOURCE LEVEL.LVL      whether the level is what the source builds
//   trekmap check LEVEL.LVL            the search; exit status 0 when proven
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/trekmap/LevelChecker.h"
#include "tools/trekmap/LevelData.h"
#include "tools/trekmap/LevelSource.h"
#include "tools/trekmap/TileSheet.h"
#include "tools/trekmap/TiledMap.h"
#include "tools/trekmap/ValuesSheet.h"
#include "trekveld/LevelFile.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
    // A folder opens as a stream too, and fails only when read.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool loadSource(const std::string& path, trekmap::LevelData& level) {
    std::string text, error;
    if (!readFile(path, text)) {
        std::cerr << path << ": cannot be read\n";
        return false;
    }
    const bool ok = endsWith(path, ".json") ? trekmap::parseTiledMap(text, level, error)
                                            : trekmap::parseLevelSource(text, level, error);
    if (ok) error = trekmap::checkValues(level);
    if (!error.empty()) {
        std::cerr << path << ": " << error << "\n";
        return false;
    }
    return true;
}

std::string asString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

int check(const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes)) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    trek::LevelMap map;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (trek::parseLevel(std::span<const uint8_t>(data, bytes.size()), map) != trek::LevelError::none) {
        std::cerr << path << ": not a level file\n";
        return 1;
    }
    const trekmap::CheckReport r = trekmap::checkLevel(map);
    std::cout << path << ": " << map.W << " x " << map.H << " cells, " << r.switchCount << " switches, "
              << r.statesVisited << " states searched\n";
    if (!r.problem.empty()) {
        std::cout << "  cannot be checked: " << r.problem << "\n";
        return 1;
    }
    if (r.truncated) std::cout << "  the search stopped at its state limit\n";
    if (!r.finishable) {
        std::cout << "  the exit cannot be reached\n";
        return 1;
    }
    std::cout << "  finishable in " << r.solution.size() << " steps: " << trekmap::describe(r.solution) << "\n";
    if (!r.needsEverySwitch) {
        std::cout << "  the exit can be reached with a switch still up\n";
        return 1;
    }
    std::cout << "  every way into the exit has every switch facing down\n";
    return 0;
}

// The map and, in its folder, the tile sheet and the values picture its
// tilesets name.
int writeTiled(const trekmap::LevelData& level, const std::string& mapPath) {
    if (!trekmap::isUtf8(level.name)) {
        std::cerr << mapPath << ": the level's name is not UTF-8 text, which a Tiled map must hold\n";
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(mapPath).parent_path();
    const std::string tiles = (folder / "tiles.png").string();
    const std::string values = (folder / "values.png").string();
    if (!writeFile(mapPath, trekmap::toTiledMap(level, "tiles.png", "values.png")) || !trekmap::writeTileSheet(tiles) ||
        !trekmap::writeValuesSheet(values)) {
        std::cerr << mapPath << ", " << tiles << " or " << values << ": cannot be written\n";
        return 1;
    }
    return 0;
}

constexpr const char* usageText =
    "usage: trekmap build SOURCE LEVEL.LVL | tiled SOURCE MAP.json | same SOURCE LEVEL.LVL | check LEVEL.LVL\n";

int usage() {
    std::cerr << usageText;
    return 2;
}

int run(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << usageText;
        return 0;
    }
    if (args.size() == 2 && args[0] == "check") return check(args[1]);
    if (args.size() != 3 || (args[0] != "build" && args[0] != "tiled" && args[0] != "same")) return usage();
    trekmap::LevelData level;
    if (!loadSource(args[1], level)) return 1;
    if (args[0] == "build") {
        if (!writeFile(args[2], asString(trekmap::levelBytes(level)))) {
            std::cerr << args[2] << ": cannot be written\n";
            return 1;
        }
        return 0;
    }
    if (args[0] == "tiled") return writeTiled(level, args[2]);
    std::string built;
    if (!readFile(args[2], built) || built != asString(trekmap::levelBytes(level))) {
        std::cerr << args[2] << " is not what " << args[1] << " builds; run trekmap build\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever the input, a message and a status, never an abort: the
    // libraries underneath (the file system, the JSON writer) may throw.
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "trekmap: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "trekmap: failed\n";
    }
    return 1;
}
