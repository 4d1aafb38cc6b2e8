// The level builder's two sources and the checker's proof.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/trekveld/GameFixture.h"
#include "tools/trekmap/LevelChecker.h"
#include "tools/trekmap/LevelSource.h"
#include "tools/trekmap/TiledMap.h"
#include "tools/trekmap/ValuesSheet.h"
#include "trekveld/LevelFile.h"

namespace trek::test {
namespace {

// Binary mode keeps the bytes as stored, which the comparison with a built level needs. A file
// that cannot be opened comes back as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 20 x 12 source: ground under row 1, the exit at column 8, a switch at
// column 2, and (when `walled`) a rock the switch exchanges for sky.
std::string smallSource(bool walled) {
    // A legend line is a character followed by tile, kind, trigger and link. So 's 31 0 1 1' shows
    // tile 31, has kind 0, and is a switch of trigger 1 with id 1.
    std::string s = "name Test\nlegend\n. 0 0 0 0\ng 1 4 0 0\ns 31 0 1 1\nE 130 0 9 0\n";
    // Link 101 is 100 + 1, the mark of a cell that switch 1 exchanges. W stands in the way at
    // column 6 of row 1 and O lies buried at column 9 of row 8, so one flip brings O's sky up into
    // the path. Without the wall both are sky and carry no link.
    s += walled ? "W 29 4 0 101\nO 0 0 0 101\n" : "W 0 0 0 0\nO 0 0 0 0\n";
    s += "map\n";
    s += "....................\n";
    s += "..s...W.E...........\n";
    for (int r = 2; r < 12; ++r) s += r == 8 ? std::string("gggggggggOgggggggggg\n") : std::string(20, 'g') + "\n";
    return s;
}

// Goes through the level file's bytes and the game's own parser, so the checker is handed what the
// game would load and not the builder's structure.
LevelMap asMap(const trekmap::LevelData& level) {
    LevelMap map;
    std::vector<uint8_t> bytes = trekmap::levelBytes(level);
    // 25 bytes besides the cells, and four for each cell: the 20 x 12 source gives 25 + 4 * 240 =
    // 985.
    EXPECT_EQ(bytes.size(), static_cast<size_t>(25 + 4 * level.width * level.height));
    EXPECT_EQ(parseLevel(bytes, map), LevelError::none);
    return map;
}

TEST(LevelSourceTest, refusesWhatIsNoLevelAndSaysWhere) {
    struct Case {
        std::string source;
        std::string message;
    };
    const std::string row(20, '.');
    std::string rows;
    for (int r = 0; r < 12; ++r) rows += row + "\n";
    const Case cases[] = {
        {"legend\n. 0 0 0 0\nmap\n" + rows.substr(0, 21) + "...\n" + rows.substr(42), "line 5: the row has 3 cells"},
        {"legend\n. 0 0 0 0\nmap\n" + std::string("x") + rows.substr(1), "the character 'x' in column 0"},
        {"legend\n. 0 0 0 0\n. 1 4 0 0\nmap\n" + rows, "line 3: the character '.' is already in the legend"},
        // Eleven letters, but 22 bytes: the level's header holds 20.
        {"name \xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\nlegend\n. 0 0 "
         "0 0\nmap\n" +
             rows,
         "line 1: the name takes 22 bytes; a level holds 20"},
        {"legend\n. 0 0 0 0\nmap\n" + rows.substr(0, 21 * 11), "height 11 is outside"},
        {"legend\n. 0 0 256 0\nmap\n" + rows, "cannot read"},
        {"legend\n. 0 0 0 0\n", "no map"},
    };
    for (const Case& c : cases) {
        trekmap::LevelData level;
        std::string error;
        EXPECT_FALSE(trekmap::parseLevelSource(c.source, level, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(LevelSourceTest, theShippedLevelSurvivesTheTripThroughTiled) {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    const std::string source = readAll(std::string(root ? root : ".") + "/assets/trekveld/levels/WUMPO3.txt");
    trekmap::LevelData fromText, fromTiled;
    std::string error;
    ASSERT_TRUE(trekmap::parseLevelSource(source, fromText, error)) << error;
    EXPECT_EQ(fromText.name, "Wumpo's Savanna Trek");
    ASSERT_TRUE(trekmap::parseTiledMap(trekmap::toTiledMap(fromText, "tiles.gif", "values.png"), fromTiled, error))
        << error;
    EXPECT_EQ(fromTiled, fromText);
    // And the committed level file is what the source builds.
    const std::vector<uint8_t> built = trekmap::levelBytes(fromText);
    EXPECT_EQ(readAll(shippedLevel()), std::string(built.begin(), built.end()));
}

// A Tiled layer of 20 x 12 tile ids, all 0 but the first ones given.
std::string layer(const char* name, std::initializer_list<int> first) {
    std::string data;
    for (int i = 0; i < 240; ++i) {
        const int id = i < static_cast<int>(first.size()) ? first.begin()[i] : 0;
        data += (i ? "," : "") + std::to_string(id);
    }
    return std::string(R"({"type":"tilelayer","name":")") + name + R"(","data":[)" + data + "]}";
}

TEST(TiledMapTest, picturesGiveTheirKindsWhenNoLayerDoes) {
    // Sheet id 1 is grass (tile 1); sheet column 12 of row 1 is game tile
    // 120 + 10 + 2 = 132. Trigger values count from the "values" set.
    const std::string json = R"({"width":20,"height":12,"tilesets":[{"firstgid":1,"name":"tiles"},)"
                             R"({"firstgid":300,"name":"values"}],"layers":[)" +
                             layer("tile", {2, 1 + 20 + 12}) + "," + layer("trigger", {0, 309}) + "]}";
    trekmap::LevelData level;
    std::string error;
    ASSERT_TRUE(trekmap::parseTiledMap(json, level, error)) << error;
    // Layer numbers count from the firstgid of their set: 2 - 1 is sheet id 1 here, and 309 - 300
    // makes trigger 9 below.
    EXPECT_EQ(level.tile[0], 1);
    EXPECT_EQ(level.kind[0], Solid);
    EXPECT_EQ(level.tile[1], 132);
    EXPECT_EQ(level.kind[1], Empty);
    EXPECT_EQ(level.trigger[1], ExitCell);

    EXPECT_FALSE(trekmap::parseTiledMap("{\"width\":20,\"height\":12}", level, error));
    EXPECT_NE(error.find("\"tile\""), std::string::npos);
    EXPECT_FALSE(trekmap::parseTiledMap("not json", level, error));
}

// Every number of the values tileset has a picture of its own, and a
// switch id shares its colour with the marks of the cells it exchanges.
TEST(TiledMapTest, everyValueHasATileOfItsOwn) {
    const std::vector<uint8_t> rgb = trekmap::valuesSheetRgb();
    ASSERT_EQ(rgb.size(), static_cast<size_t>(trekmap::valuesSheetSide * trekmap::valuesSheetSide * 3));
    // Cuts the picture of value v out of the sheet as 768 bytes, 48 from each pixel row. Values
    // run 16 to a row: 18 is in row 1, column 2, so its top left pixel is at x 32, y 16.
    auto tileOf = [&](int v) {
        std::string t;
        for (int y = 0; y < 16; ++y) {
            const size_t row = (static_cast<size_t>((v / 16) * 16 + y) * trekmap::valuesSheetSide +
                                static_cast<size_t>((v % 16) * 16)) *
                               3;
            t.append(reinterpret_cast<const char*>(rgb.data() + row), 16 * 3);
        }
        return t;
    };
    std::set<std::string> tiles;
    for (int v = 0; v < 256; ++v) tiles.insert(tileOf(v));
    EXPECT_EQ(tiles.size(), 256u);
    // The first switch id, one between and the last. The mark of an exchanged cell is the id plus
    // 100, so 18 is compared with 118.
    for (int id : {1, 4, 18}) {
        const size_t inRim = (static_cast<size_t>(16 + 1) * 3);  // row 1, column 1 of the tile
        EXPECT_EQ(tileOf(id).substr(inRim, 3), tileOf(id + 100).substr(inRim, 3)) << id;
    }
}

// Every tile the game can draw goes through Tiled and comes back as the
// same byte, the last row of each half of the sheet included.
TEST(TiledMapTest, everyTileIdSurvivesTheRoundTrip) {
    trekmap::LevelData level;
    level.name = "All tiles";
    level.resize(20, 12);
    for (size_t i = 0; i < level.tile.size(); ++i) {
        level.tile[i] = static_cast<uint8_t>(i);  // 0..239
        // Kinds run down from 255 to 16 and have nothing to do with the pictures, so they come
        // back right only if the kind layer itself is written and read.
        level.kind[i] = static_cast<uint8_t>(255 - i);
    }
    ASSERT_EQ(trekmap::checkValues(level), "");
    trekmap::LevelData back;
    std::string error;
    ASSERT_TRUE(trekmap::parseTiledMap(trekmap::toTiledMap(level, "tiles.png", "values.png"), back, error)) << error;
    EXPECT_EQ(trekmap::levelBytes(back), trekmap::levelBytes(level));
}

TEST(TiledMapTest, namesAreCutOnACharacterBoundaryAndCellsNamedByColumnAndRow) {
    // "a" and ten two-byte characters: 21 bytes, one too many.
    const std::string name = "a\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9";
    const std::string json = R"({"width":20,"height":12,"properties":[{"name":"name","value":")" + name +
                             R"("}],"tilesets":[{"firstgid":1,"name":"tiles"}],"layers":[)" + layer("tile", {1}) + "]}";
    trekmap::LevelData level;
    std::string error;
    ASSERT_TRUE(trekmap::parseTiledMap(json, level, error)) << error;
    // A plain cut at 20 bytes would split the tenth accented letter. The cut goes back to the
    // boundary before it: 1 + 9 * 2 = 19.
    EXPECT_EQ(level.name.size(), 19u);
    EXPECT_TRUE(trekmap::isUtf8(level.name));

    // The ones fill row 0 and column 0 of row 1, so the last entry lands at column 1, row 1. With
    // firstgid 1, 241 means sheet id 240, one past the last tile; the error quotes the number as
    // the map has it.
    std::initializer_list<int> offSheet = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 241};
    const std::string bad = R"({"width":20,"height":12,"tilesets":[{"firstgid":1,"name":"tiles"}],"layers":[)" +
                            layer("tile", offSheet) + "]}";
    EXPECT_FALSE(trekmap::parseTiledMap(bad, level, error));
    EXPECT_NE(error.find("at column 1, row 1 uses tile id 241"), std::string::npos) << error;
}

TEST(LevelDataTest, valuesTheGameCannotUseAreRefusedByColumnAndRow) {
    struct Case {
        int tile, trigger, link;
        std::string message;  // "" when the cell is fine
    };
    // Both sides of each boundary: tile 239 against 240, switch id 18 against 19, mark 118 against
    // 119. Link 119 passes under an Excluded trigger, since the link names nothing there.
    const Case cases[] = {
        {239, 0, 0, ""},
        {240, 0, 0, "column 3, row 1: tile 240 is not on the tile sheet"},
        {255, 0, 0, "tile 255 is not on the tile sheet"},
        {0, SwitchUp, 18, ""},
        {0, SwitchDown, 19, "column 3, row 1: the switch has id 19; switch ids are 1..18"},
        {0, SwitchUp, 0, "the switch has id 0"},
        {0, 0, 118, ""},
        {0, 0, 119, "link 119 marks a region of switch 19"},
        {0, Excluded, 119, ""},
        {0, 0, NoLink, ""},
    };
    for (const Case& c : cases) {
        trekmap::LevelData level;
        level.resize(20, 12);
        const size_t cell = 20 + 3;
        level.tile[cell] = static_cast<uint8_t>(c.tile);
        level.trigger[cell] = static_cast<uint8_t>(c.trigger);
        level.link[cell] = static_cast<uint8_t>(c.link);
        const std::string error = trekmap::checkValues(level);
        // Fine cells need the exact comparison: an empty message is found in any error text, so
        // find would accept everything.
        if (c.message.empty())
            EXPECT_EQ(error, "") << c.tile << " " << c.trigger << " " << c.link;
        else
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(LevelDataTest, utf8IsToldFromOtherBytes) {
    for (const char* good : {"", "Wumpo", "\xc3\xa9t\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x90\x98"})
        EXPECT_TRUE(trekmap::isUtf8(good)) << good;
    // In order: Latin-1 accents, a lead byte with nothing after it, an overlong form, a surrogate,
    // a code point above U+10FFFF, and a continuation byte without a lead.
    for (const char* bad : {"\xe9t\xe9", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\x80"})
        EXPECT_FALSE(trekmap::isUtf8(bad)) << bad;
    EXPECT_EQ(trekmap::cutUtf8("ab\xc3\xa9", 3), "ab");
    EXPECT_EQ(trekmap::cutUtf8("ab\xc3\xa9", 4), "ab\xc3\xa9");
}

// The tool as a user runs it: every input ends in a message and a status
// of its own, never an abort.
TEST(TrekmapToolTest, everyInputEndsInAMessageAndAStatus) {
    const char* bin = std::getenv("PROJECT_BINARY_DIR");
    ASSERT_NE(bin, nullptr);
    const std::filesystem::path dir = ::testing::TempDir() + "trekmap_tool_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    auto source = [&](const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is handed to the tool.
        std::ofstream((dir / name).string(), std::ios::binary) << text;
        return (dir / name).string();
    };
    std::string latin1 = smallSource(false);
    // Offset 5 is just past 'name ', so the four letters of Test give way to three letters and the
    // byte E9, which is not UTF-8 with a newline after it.
    latin1.replace(5, 4, "Caf\xe9");
    std::string switch19 = smallSource(false);
    switch19.replace(switch19.find("s 31 0 1 1"), 10, "s 31 0 1 19");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // Status 1 is for input the tool refuses, 2 for a command line it does not understand. The
    // width 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits, so the message must show it
    // in full.
    const Case cases[] = {
        {{"--help"}, 0, "usage: trekmap build"},
        {{}, 2, "usage: trekmap build"},
        {{"tiled", source("latin1.txt", latin1), (dir / "latin1.json").string()}, 1, "is not UTF-8"},
        {{"build", source("switch19.txt", switch19), (dir / "s.lvl").string()},
         1,
         "column 2, row 1: the switch has id 19"},
        {{"check", (dir / "missing.lvl").string()}, 1, "cannot be read"},
        {{"frob", source("frob.txt", smallSource(true)), (dir / "frob.lvl").string()}, 2, "usage: trekmap build"},
        {{"build", dir.string(), (dir / "folder.lvl").string()}, 1, "cannot be read"},
        {{"build", source("wide.json", "{\"width\":4294967297,\"height\":12}"), (dir / "wide.lvl").string()},
         1,
         "size 4294967297 x 12 is out of range"},
        {{"tiled", source("good.txt", smallSource(true)), (dir / "good.json").string()}, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{std::string(bin) + "/bin/trekmap"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string said;
        EXPECT_EQ(realwindow::runProgram(argv, {}, 20000, &said), c.status) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    // The tile sheet beside the map: 20 x 12 tiles of 16 x 16.
    std::ifstream png((dir / "tiles.png").string(), std::ios::binary);
    // A PNG opens with an 8-byte signature, then the length and type of its IHDR chunk; width and
    // height follow at bytes 16 and 20. If the sheet was not written, the zeros stay and the check
    // for PNG fails.
    std::string head(24, '\0');
    png.read(head.data(), 24);
    // PNG numbers are big-endian. The cast to uint8_t comes before the shift because a plain char
    // above 127 may be negative and would spread its sign over the upper bits.
    auto be32 = [&](size_t at) {
        return (static_cast<uint8_t>(head[at]) << 24) | (static_cast<uint8_t>(head[at + 1]) << 16) |
               (static_cast<uint8_t>(head[at + 2]) << 8) | static_cast<uint8_t>(head[at + 3]);
    };
    EXPECT_EQ(head.substr(1, 3), "PNG");
    EXPECT_EQ(be32(16), 320);
    EXPECT_EQ(be32(20), 192);
    std::filesystem::remove_all(dir);
}

TEST(LevelCheckerTest, provesTheSwitchIsNeededOnlyWhenItIs) {
    // Both maps hold the switch, so switchCount is 1 either way. Only the rock at column 6,
    // between the switch and the exit, makes the difference.
    for (bool walled : {false, true}) {
        trekmap::LevelData level;
        std::string error;
        ASSERT_TRUE(trekmap::parseLevelSource(smallSource(walled), level, error)) << error;
        trekmap::CheckReport report = trekmap::checkLevel(asMap(level));
        EXPECT_TRUE(report.finishable) << walled;
        EXPECT_EQ(report.switchCount, 1);
        // Walking across the switch leaves it up; only the wall makes him jump on it.
        EXPECT_EQ(report.needsEverySwitch, walled);
        // The one space is the jump that throws the switch; the open map must be solved without
        // jumping at all.
        EXPECT_EQ(std::count(report.solution.begin(), report.solution.end(), trekmap::Keys::space), walled ? 1 : 0);
    }
}

}  // namespace
}  // namespace trek::test
