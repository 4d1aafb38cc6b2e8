/*
 * Converts levels between Tiled's JSON map text and LevelData, in both directions. Reading checks
 * the size first, then collects the tilesets, then lets readLayer turn the ids of each known layer
 * into bytes. The level grows in a local and reaches the caller only at the end, so a failed read
 * leaves the caller's level as it was. Writing uses the same numbering backwards: pictures take
 * ids from 1 and numbers ids from 241. Tileset, layer and property names tie the two directions
 * together, so a name changed in one must change in the other.
 */
#include "tools/trekmap/TiledMap.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "tools/trekmap/TileSheet.h"
#include "tools/trekmap/ValuesSheet.h"

namespace trekmap {

using nlohmann::json;

namespace {

// Keeps the low 29 bits, so a flipped tile reads as the plain one: 0x80000005 becomes 5.
constexpr uint32_t gidMask = 0x1FFFFFFF;  // the top bits are Tiled's flip flags
// One tile for each value of a byte, so a local id below this fits the level's uint8_t cells.
constexpr int valuesCount = 256;

// The end of a set is not kept: its ids run up to the first id of the next set, as owner sees it.
struct Tileset {
    int64_t firstGid = 0;
    std::string name;
};

// The pointer leads into the parsed document and is good only as long as that lives.
const json* member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// On false, out keeps its old value. A number written with a fraction, even 16.0, is no integer
// here.
bool integer(const json& object, const char* key, int64_t& out) {
    const json* v = member(object, key);
    if (v == nullptr || !v->is_number_integer()) return false;
    out = v->get<int64_t>();
    return true;
}

// A missing member and one that is no string both give "", which matches none of the names looked
// for.
std::string text(const json& object, const char* key) {
    const json* v = member(object, key);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
}

// Picks the highest first id that is not above gid, so the sets may come in any order. With sets
// at 1 and 241, id 240 belongs to the first and id 241 to the second. Null when gid lies below
// them all.
const Tileset* owner(const std::vector<Tileset>& sets, int64_t gid) {
    const Tileset* found = nullptr;
    for (const Tileset& s : sets)
        if (s.firstGid <= gid && (found == nullptr || s.firstGid > found->firstGid)) found = &s;
    return found;
}

// Fills out with one byte a cell, as tile numbers when pictures is set and as plain numbers
// otherwise. The caller passes one of level's own arrays as out, so the cell count is taken before
// anything is written. On false, out may be half filled and the level must be dropped.
bool readLayer(const json& layer, const std::vector<Tileset>& sets, bool pictures, const LevelData& level,
               std::vector<uint8_t>& out, std::string& error) {
    const size_t cells = level.tile.size();
    const std::string name = text(layer, "name");
    const json* data = member(layer, "data");
    if (data == nullptr || !data->is_array()) {
        error = "layer \"" + name + "\" has no plain data array (save with CSV or array layer format)";
        return false;
    }
    if (data->size() != cells) {
        error =
            "layer \"" + name + "\" has " + std::to_string(data->size()) + " cells, the map " + std::to_string(cells);
        return false;
    }
    out.assign(cells, 0);
    for (size_t i = 0; i < cells; ++i) {
        const json& v = (*data)[i];
        // Negative numbers and fractions stop here, so the unsigned read below gets what it
        // expects.
        if (!v.is_number_unsigned()) {
            error = "layer \"" + name + "\" at " + cellName(level, i) + " holds a value that is not a tile id";
            return false;
        }
        const int64_t gid = static_cast<int64_t>(v.get<uint64_t>() & gidMask);
        // An empty cell keeps the 0 from assign: tile 0 in the picture layer, the number 0 in the
        // others.
        if (gid == 0) continue;
        const Tileset* set = owner(sets, gid);
        // An id without a set becomes -1, which both range checks below refuse.
        const int64_t local = set ? gid - set->firstGid : -1;
        const bool valueSet = set != nullptr && set->name == "values";
        // Any set not named "values" counts as the picture sheet; only the place within it is
        // checked. The upper bounds also keep the cast to a byte from losing bits.
        if (pictures ? (valueSet || local < 0 || local >= sheetTiles)
                     : (!valueSet || local < 0 || local >= valuesCount)) {
            error = "layer \"" + name + "\" at " + cellName(level, i) + " uses tile id " + std::to_string(gid) +
                    (pictures ? ", which is not on the tile sheet" : ", which is not in the \"values\" tileset");
            return false;
        }
        // A picture's local id is a place on the sheet and must be turned into the game's tile
        // number; a number is its local id, so id 248 in a set starting at 241 gives 7.
        out[i] = static_cast<uint8_t>(pictures ? gameTile(static_cast<int>(local)) : local);
    }
    return true;
}

}  // namespace

bool parseTiledMap(std::string_view source, LevelData& out, std::string& error) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value.
    const json map = json::parse(source.begin(), source.end(), nullptr, false);
    if (map.is_discarded() || !map.is_object()) {
        error = "not a JSON map";
        return false;
    }
    int64_t width = 0, height = 0;
    if (!integer(map, "width", width) || !integer(map, "height", height)) {
        error = "the map has no width and height";
        return false;
    }
    // Told by the numbers as written: a cast first would call a width of
    // 2^32 + 1 a width of 1.
    if (std::string why = width < 0 || height < 0 || width > 4096 || height > 4096
                              ? "size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range"
                              : checkSize(static_cast<int>(width), static_cast<int>(height));
        !why.empty()) {
        error = "the map's " + why;
        return false;
    }
    std::vector<Tileset> sets;
    if (const json* list = member(map, "tilesets"); list != nullptr && list->is_array())
        for (const json& s : *list) {
            Tileset t;
            // A set without a first id is passed over. One without a name stays in with an empty
            // name and so counts as a picture set.
            if (integer(s, "firstgid", t.firstGid)) {
                t.name = text(s, "name");
                sets.push_back(t);
            }
        }
    LevelData level;
    level.resize(static_cast<int>(width), static_cast<int>(height));
    const size_t cells = level.tile.size();
    bool havePictures = false, haveKinds = false;
    if (const json* layers = member(map, "layers"); layers != nullptr && layers->is_array())
        for (const json& layer : *layers) {
            // Layers nested inside a group layer are not looked into.
            if (text(layer, "type") != "tilelayer") continue;
            const std::string name = text(layer, "name");
            std::vector<uint8_t>* target = name == "tile"      ? &level.tile
                                           : name == "kind"    ? &level.kind
                                           : name == "trigger" ? &level.trigger
                                           : name == "link"    ? &level.link
                                                               : nullptr;
            if (target == nullptr) continue;
            // Of two layers with the same name the later one wins, since readLayer overwrites the
            // whole array.
            if (!readLayer(layer, sets, target == &level.tile, level, *target, error)) return false;
            havePictures |= target == &level.tile;
            haveKinds |= target == &level.kind;
        }
    if (!havePictures) {
        error = "the map has no tile layer named \"tile\"";
        return false;
    }
    // Waits until all layers are read, because the kinds derive from the finished tile array and a
    // "kind" layer may stand anywhere in the list.
    if (!haveKinds)
        for (size_t i = 0; i < cells; ++i) level.kind[i] = defaultKind(level.tile[i]);
    if (const json* props = member(map, "properties"); props != nullptr && props->is_array())
        for (const json& p : *props)
            if (text(p, "name") == "name") level.name = cutUtf8(text(p, "value"), MaxNameLength);
    out = std::move(level);
    return true;
}

// The image names are only written into the map; no picture is opened or made here. Picture tiles
// must be below 240, the range sheetIndex takes.
std::string toTiledMap(const LevelData& level, const std::string& tileImage, const std::string& valuesImage) {
    // Right after the 240 picture tiles, which hold ids 1..240: 241.
    const int64_t valuesFirst = 1 + sheetTiles;
    auto layer = [&](const char* name, const std::vector<uint8_t>& values, bool pictures) {
        json data = json::array();
        // The number 0 is written as id 0, an empty cell, and 7 as 248. Picture tile 0 still gets
        // a real id, so that it shows in the editor.
        for (uint8_t v : values)
            data.push_back(v == 0 && !pictures ? 0 : (pictures ? 1 + sheetIndex(v) : valuesFirst + v));
        return json{{"type", "tilelayer"},
                    {"name", name},
                    {"width", level.width},
                    {"height", level.height},
                    {"x", 0},
                    {"y", 0},
                    {"opacity", pictures ? 1.0 : 0.6},
                    {"visible", pictures},
                    {"data", data}};
    };
    json map{
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"renderorder", "right-down"},
        {"width", level.width},
        {"height", level.height},
        {"tilewidth", 16},
        {"tileheight", 16},
        {"infinite", false},
        {"properties", json::array({json{{"name", "name"}, {"type", "string"}, {"value", level.name}}})},
        {"tilesets", json::array({
                         json{{"firstgid", 1},
                              {"name", "tiles"},
                              {"image", tileImage},
                              {"imagewidth", sheetColumns * 16},
                              {"imageheight", sheetRows * 16},
                              {"tilewidth", 16},
                              {"tileheight", 16},
                              {"columns", sheetColumns},
                              {"tilecount", sheetTiles}},
                         json{{"firstgid", valuesFirst},
                              {"name", "values"},
                              {"image", valuesImage},
                              {"imagewidth", valuesSheetSide},
                              {"imageheight", valuesSheetSide},
                              {"tilewidth", 16},
                              {"tileheight", 16},
                              {"columns", 16},
                              {"tilecount", valuesCount}},
                     })},
        {"layers", json::array({layer("tile", level.tile, true), layer("kind", level.kind, false),
                                layer("trigger", level.trigger, false), layer("link", level.link, false)})},
    };
    // A name that is no UTF-8 is refused before; should one come, it is
    // mended rather than thrown over.
    return map.dump(1, ' ', false, json::error_handler_t::replace);
}

}  // namespace trekmap
