// The builder: sources it refuses (naming file and line), where its layout
// puts pieces, and that what it builds is what the game loads and draws.
#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/video/FontData.h"
#include "rebus/GameFiles.h"
#include "rebus/SolutionScrambler.h"
#include "tests/platform/dos/TempTree.h"
#include "tests/toolkit/HeadlessScreen.h"
#include "tools/rebusbuild/Composer.h"
#include "tools/rebusbuild/FileInspector.h"
#include "tools/rebusbuild/GameFileWriter.h"
#include "tools/rebusbuild/LayoutSource.h"
#include "tools/rebusbuild/Picture.h"

namespace rebusbuild {
namespace {

// An indexed PNG of `pixels` (palette indices) with a 17-entry palette;
// with `clear16`, a tRNS entry gives index 16 alpha 0.
void writePng(const std::filesystem::path& path, int w, int h, const std::vector<uint8_t>& pixels, bool clear16) {
    FILE* f = std::fopen(path.c_str(), "wb");
    // ASSERT_NE works only in a function returning void, and a failure leaves just this helper;
    // the calling test carries on.
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Eighteen entries, so that pixel values 0 to 17 all have a palette entry and the file stays
    // well formed even for a value the builder has to refuse. The colours can all be black, since
    // the tests look at indices and not at colours.
    png_color palette[18] = {};
    png_set_PLTE(png, info, palette, 18);
    png_byte alpha[17];
    // One alpha value for each of the indices 0 to 16: full for 0 to 15, none for 16. An index
    // past the end of this list counts as opaque in PNG, which is the case for 17.
    std::fill(alpha, alpha + 17, 255);
    alpha[16] = 0;
    if (clear16) png_set_tRNS(png, info, alpha, 17, nullptr);
    std::vector<png_bytep> rows(h);
    // Row y starts y * w bytes in, as each pixel is one byte. libpng wants pointers to non-const
    // rows, but it only reads them when writing. The vector has to live until png_write_png is
    // done.
    for (int y = 0; y < h; ++y) rows[y] = const_cast<png_bytep>(pixels.data() + y * w);
    png_set_rows(png, info, rows.data());
    // Writes the header, palette, transparency and rows in one go from what was stored in info, so
    // all the png_set calls must come before it.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// A w x h picture whose pixel (x, y) is f(x, y).
template <class F>
std::vector<uint8_t> pixelsOf(int w, int h, F f) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[y * w + x] = static_cast<uint8_t>(f(x, y));
    return p;
}

// On a headless screen, where built pictures are drawn as the game draws them.
class RebusBuild : public toolkit::test::HeadlessScreen {
protected:
    // Runs before each test, so each has its own fresh folders and these two pictures to name in
    // its sources.
    RebusBuild() {
        tree.dir("pictures");
        tree.dir("collections");
        // 3 x 2: colour 4 on the top row, transparent below but for one 9.
        writePng(tree.root() / "pictures" / "spot.png", 3, 2, {4, 4, 4, 16, 9, 16}, true);
        writePng(tree.root() / "pictures" / "pair.png", 2, 1, {4, 9}, false);
    }
    std::string path(const std::string& relative) const { return (tree.root() / relative).string(); }
    // Builds collections/NAME.txt; the errors when it is refused.
    bool build(const std::string& source, std::vector<uint8_t>& bytes, std::vector<std::string>& errors) {
        // Overwrites the same T.txt on each call, so a test can build one source after another.
        // The file's name is also what the error messages begin with.
        tree.file("collections/T.txt", source);
        return buildCollection(path("collections/T.txt"), path("pictures"), bytes, errors);
    }
    // Works on the text alone and composes the first rebus only; no collection file is written,
    // and "T.txt" just serves as the name in the errors. Reading rebuses[0] relies on a successful
    // parse having found at least one rebus. Faults of grammar and faults of layout both end up in
    // the same errors list.
    bool compose(const std::string& source, Picture& out, std::vector<std::string>& errors) {
        CollectionSource parsed;
        if (!parseCollection("T.txt", source, parsed, errors)) return false;
        PictureStore store(path("pictures"));
        return composeRebus("T.txt", parsed.rebuses[0], store, out, errors);
    }

    dostest::TempTree tree;
};

TEST_F(RebusBuild, RefusesFaultySourcesNamingFileAndLine) {
    struct Case {
        std::string source;
        std::string message;  // a part of the only error expected
    };
    const Case cases[] = {
        {"rebus \"" + std::string(89, 'A') + "\"\ntext \"A\"\n",
         "T.txt:1: the solution is 89 bytes long; at most 88 fit"},
        {"rebus \"\xF0X\"\ntext \"A\"\n", "T.txt:1: byte 1 of the solution would be stored as a zero byte"},
        {"rebus \"--\"\ntext \"A\"\n", "T.txt:1: the solution has no letter or digit"},
        {"rebus \"A\"\n\ntext \"TOO WIDE\" size 8\n", "T.txt:3: the text \"TOO WIDE\" spills off the picture"},
        {"rebus \"A\"\nrect 50 10 colour 1 at 400 0\n",
         "T.txt:2: this piece spills off the picture: it covers x 400..449"},
        {"rebus \"A\"\nrow\n  text \"A\"\n  picture spot scale 8 shift 0 -200\nend\n",
         "T.txt:4: the picture spot spills"},
        {"rebus \"A\"\npicture nothing\n", "T.txt:2: "},
        {"rebus \"A\"\npicture ../spot\n", "T.txt:2: a picture name holds only letters"},
        {"rebus \"A\"\nrow gap 4\n  text \"A\"\n", "T.txt:2: row without end"},
        {"rebus \"A\"\ntext \"A\" size 40\n", "T.txt:2: size 40 is outside 1..16"},
        {"rebus \"A\"\ntext \"A\" blink 1\n", "T.txt:2: 'blink' is no option of text"},
        {"rebus \"A\"\ncolumn\n  text \"A\" at 0 0\nend\n", "T.txt:3: only a piece outside every row"},
        {"text \"A\"\nrebus \"B\"\ntext \"B\"\n", "T.txt:1: 'text' before the first rebus line"},
        {"rebus \"A\"\nrebus \"B\"\ntext \"B\"\n", "T.txt:2: the rebus has nothing to show"},
        {"# nothing\n", "T.txt:1: no rebus in the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<uint8_t> bytes;
        std::vector<std::string> errors;
        Picture out;
        EXPECT_FALSE(compose(c.source, out, errors));
        // Exactly one error is wanted, so a fault must not set off others after it. This has to be
        // an ASSERT because errors[0] is read next, and the message itself guards against an empty
        // list.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

TEST_F(RebusBuild, RefusesPicturesOutsideThePalette) {
    // Index 17 is refused in any case, even with transparency in the file. Index 16 is accepted
    // only as the transparent one, so the second picture, written without a tRNS entry, is refused
    // for the same position.
    writePng(tree.root() / "pictures" / "odd.png", 2, 1, {3, 17}, true);
    writePng(tree.root() / "pictures" / "opaque16.png", 2, 1, {3, 16}, false);
    for (const std::string name : {"odd", "opaque16"}) {
        std::vector<uint8_t> bytes;
        std::vector<std::string> errors;
        EXPECT_FALSE(build("rebus \"A\"\npicture " + name + "\n", bytes, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("T.txt:2: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(name + ".png: pixel (1, 0) has palette index"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("outside the palette"), std::string::npos) << errors[0];
    }
}

// The box that pixels of `colour` cover: x, y, w, h; all 0 when none.
std::array<int, 4> boxOf(const Picture& p, int colour) {
    // Starts with an inside-out box, which the first matching pixel replaces on all four sides. If
    // no pixel matches, x1 is still -1, and that tells the empty case apart.
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) == colour) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    // Both corners are inside the box, hence the + 1: a single pixel gives a width of 1220 - 1220
    // + 1 = 1.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(RebusBuild, LayoutCentresRowsColumnsAndStacksAndHonoursAtAndShift) {
    using Box = std::array<int, 4>;
    struct Case {
        std::string layout;
        std::vector<std::pair<int, Box>> boxes;  // colour -> where it lies
    };
    // Positions follow from a picture of 441 x 294, with halves cut down. A 40 x 20 piece lies at
    // ((441 - 40) / 2, (294 - 20) / 2) = (200, 137). Two pieces 20 and 10 high with the gap of 12
    // make 42, so the first starts at (294 - 42) / 2 = 126 and the second at 126 + 20 + 12 = 158.
    // A piece placed with "at" takes no part in this, and "shift" moves a piece after it was
    // centred.
    const Case cases[] = {
        {"rect 40 20 colour 1", {{1, {200, 137, 40, 20}}}},
        // Top-level pieces one under the other, 12 apart, the column centred.
        {"rect 40 20 colour 1\nrect 80 10 colour 2", {{1, {200, 126, 40, 20}}, {2, {180, 158, 80, 10}}}},
        {"gap 0\nrect 40 20 colour 1\nrect 80 10 colour 2", {{1, {200, 132, 40, 20}}, {2, {180, 152, 80, 10}}}},
        // A row 40 + 10 + 20 wide, 40 high; the short piece centred, or aligned.
        {"row gap 10\nrect 40 20 colour 1\nrect 20 40 colour 2\nend",
         {{1, {185, 137, 40, 20}}, {2, {235, 127, 20, 40}}}},
        {"row gap 10 align bottom\nrect 40 20 colour 1\nrect 20 40 colour 2\nend", {{1, {185, 147, 40, 20}}}},
        {"column gap 4 align right\nrect 40 20 colour 1\nrect 20 40 colour 2\nend",
         {{1, {200, 115, 40, 20}}, {2, {220, 139, 20, 40}}}},
        // A stack centres each piece on the largest; the later one is in front.
        {"stack\nrect 100 50 colour 1\nrect 10 10 colour 2\nend", {{1, {170, 122, 100, 50}}, {2, {215, 142, 10, 10}}}},
        {"rect 10 10 colour 3 at 0 284\nrect 40 20 colour 1 shift -100 5",
         {{3, {0, 284, 10, 10}}, {1, {100, 142, 40, 20}}}},
        {"rect 10 10 colour 1 repeat 3\n", {{1, {215, 120, 10, 54}}}},
        // Plus and minus: 8 x size square boxes, bars 2 x size thick.
        {"plus size 2 colour 1", {{1, {212, 139, 16, 16}}}},
        {"minus size 2 colour 1", {{1, {212, 145, 16, 4}}}},
        // A picture with its transparent pixels showing the background.
        {"picture spot scale 8", {{4, {208, 139, 24, 8}}, {9, {216, 147, 8, 8}}}},
        // Upside down, turned a quarter clockwise (the top row becomes the right column), mirrored.
        {"picture spot scale 8 flip", {{4, {208, 147, 24, 8}}, {9, {216, 139, 8, 8}}}},
        {"picture spot scale 8 turn 90", {{4, {220, 135, 8, 24}}, {9, {212, 143, 8, 8}}}},
        {"picture pair scale 10 mirror", {{9, {210, 142, 10, 10}}, {4, {220, 142, 10, 10}}}},
        {"row gap 0 turn 180\npicture pair scale 10\nrect 5 10 colour 1\nend",
         {{1, {208, 142, 5, 10}}, {9, {213, 142, 10, 10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Picture out;
        std::vector<std::string> errors;
        ASSERT_TRUE(compose("rebus \"X\"\nbackground 15\n" + c.layout + "\n", out, errors)) << errors[0];
        // A layout may list fewer colours than it draws; those left out are not checked. With
        // "repeat", the box spans all the copies: 3 x 10 plus 2 gaps of 12 is 54.
        for (const auto& [colour, box] : c.boxes) EXPECT_EQ(boxOf(out, colour), box) << "colour " << colour;
        EXPECT_EQ(out.at(440, 0), 15) << "the background elsewhere";
    }
}

TEST_F(RebusBuild, TextIsTheScaledFontAndCrossedLettersAreStruckThrough) {
    Picture out;
    std::vector<std::string> errors;
    ASSERT_TRUE(compose("rebus \"X\"\ntext \"IO\" font 8 size 3 colour 5 spacing 6 cross 2 crosscolour 1 at 10 20\n",
                        out, errors));
    // Each font pixel is 3 x 3; the second letter starts 24 + 6 further on.
    const uint8_t* glyph = platform::fonts::glyphRows(8, 'I');
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b) {
            // The top bit of a glyph byte is its leftmost pixel, so b counts columns from the
            // left.
            const bool on = glyph[r] & (0x80 >> b);
            // The + 1 reads the middle of each 3 x 3 block: row 2, column 3 of the glyph is looked
            // up at (10 + 9 + 1, 20 + 6 + 1) = (20, 27). The source has no background line, so 15
            // is also the default background.
            EXPECT_EQ(out.at(10 + 3 * b + 1, 20 + 3 * r + 1), on ? 5 : 15) << r << "," << b;
        }
    // Colour 1 is used by nothing but the stroke, so its box is the stroke's. The cell starts at x
    // 10 + 24 + 6 = 40 and is 8 x 3 = 24 pixels each way, which puts its last column at 63 and its
    // last row at 43.
    const auto stroke = boxOf(out, 1);
    EXPECT_EQ(stroke, (std::array<int, 4>{40, 20, 24, 24})) << "corner to corner of the O's cell only";
    EXPECT_EQ(out.at(40, 43), 1) << "lower left";
    EXPECT_EQ(out.at(63, 20), 1) << "upper right";
}

TEST_F(RebusBuild, WhatItBuildsTheGameLoadsAndDrawsPixelForPixel) {
    std::vector<uint8_t> bytes;
    std::vector<std::string> errors;
    const std::string source =
        "# two rebuses\n"
        "rebus \"Man overboard\"\nbackground 12\ntext \"MAN\" size 5 colour 5\nrect 300 8 colour 7\n"
        "picture spot scale 7 at 0 0\n"
        "rebus \"Second\"\nbackground 3\nplus size 9 colour 14\n";
    ASSERT_TRUE(build(source, bytes, errors)) << errors[0];
    // The source is parsed a second time on its own, to compose the expected pictures from it
    // without going through the built bytes.
    CollectionSource parsed;
    ASSERT_TRUE(parseCollection("T.txt", source, parsed, errors));

    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // A new source for each round, so that reading starts at the first byte again and rebus k
        // is found from the beginning of the file.
        rebus::MemorySource file(bytes.data(), bytes.size());
        std::string solution;
        std::array<toolkit::RunImage, rebus::chunkCount> chunks;
        ASSERT_TRUE(rebus::readRebus(file, 2, k, solution, chunks));
        // string::copy writes no closing zero, so the buffer starts out all zero and the copy
        // stops one short of its end. descramble then changes the text in place.
        char plain[rebus::solutionBufferSize] = {};
        solution.copy(plain, sizeof plain - 1);
        rebus::descramble(plain);
        EXPECT_EQ(std::string(plain), parsed.rebuses[k].solution);
        // As the board lays them: chunk c at column c % 9, row c / 9.
        for (int c = 0; c < rebus::chunkCount; ++c) chunks[c].draw(100 + (c % 9) * 49, 50 + (c / 9) * 49 + 48);
        Picture want;
        PictureStore store(path("pictures"));
        ASSERT_TRUE(composeRebus("T.txt", parsed.rebuses[k], store, want, errors));
        // Mismatches are counted and checked once, because a picture has 441 x 294 = 129654 pixels
        // and a check on each could flood the output. The chunks were drawn from (100, 50), which
        // is the offset between screen and picture.
        int wrong = 0;
        for (int y = 0; y < rebus::pictureHeight; ++y)
            for (int x = 0; x < rebus::pictureWidth; ++x) wrong += pixel(100 + x, 50 + y) != want.at(x, y);
        EXPECT_EQ(wrong, 0);
        if (k == 0) {
            // The spot at the corner, 7 times as large: its top row, then
            // the background where it is transparent, and its 9.
            EXPECT_EQ(pixel(100, 50), 4);
            EXPECT_EQ(pixel(100, 57), 12);
            EXPECT_EQ(pixel(107, 57), 9);
        }
    }
}

TEST_F(RebusBuild, ATileSetIsItsManifestsFiftyThreePicturesInOrder) {
    tree.dir("tiles");
    std::string manifest = "# backs first\n";
    for (int i = 0; i < 53; ++i) {
        const std::string name = "t" + std::to_string(i) + ".png";
        // Adding i moves the pattern on by one colour per picture, so neighbouring pictures differ
        // and a swapped or skipped one is noticed. The columns change colour every 7 pixels, which
        // gives runs longer than one.
        writePng(tree.root() / "tiles" / name, 49, 49,
                 pixelsOf(49, 49, [i](int x, int y) { return (x / 7 + y + i) % 16; }), false);
        // Entry 10 is followed by a comment on its own line and then an empty line; neither may
        // count as a picture.
        manifest += name + (i == 10 ? "   # a comment\n\n" : "\n");
    }
    tree.file("tiles/tiles.txt", manifest);
    std::vector<uint8_t> bytes;
    std::vector<std::string> errors;
    ASSERT_TRUE(buildTileSet(path("tiles"), bytes, errors)) << errors[0];
    rebus::MemorySource file(bytes.data(), bytes.size());
    rebus::TileSet tiles;
    ASSERT_TRUE(rebus::readTileSet(file, tiles));
    // The reader must use up the file exactly: bytes left over would mean that builder and game
    // disagree on the number or size of the pictures.
    EXPECT_EQ(file.position(), bytes.size());
    for (int i = 0; i < 53; ++i) {
        // The order in the file is back, pressed back, cursor, then the faces, so picture 3 is
        // face 0 and picture 52 is face 49.
        const toolkit::RunImage& image = i == 0   ? tiles.back
                                         : i == 1 ? tiles.pressedBack
                                         : i == 2 ? tiles.cursor
                                                  : tiles.faces[i - 3];
        EXPECT_EQ(decodeRuns(image, 49, transparent).pixels,
                  pixelsOf(49, 49, [i](int x, int y) { return (x / 7 + y + i) % 16; }))
            << "picture " << i;
    }

    writePng(tree.root() / "tiles" / "small.png", 48, 49, std::vector<uint8_t>(48 * 49, 1), false);
    writePng(tree.root() / "tiles" / "clear.png", 49, 49, std::vector<uint8_t>(49 * 49, 16), true);
    struct Case {
        std::string manifest;
        std::string message;
    };
    // Cuts the manifest just before its last name, leaving 52 complete lines, each ended by a
    // newline. A case can then add names at either end and control the total, so that the faulty
    // pictures are met in a list of the right length.
    const std::string first52 = manifest.substr(0, manifest.rfind("t52.png"));
    const Case cases[] = {
        {first52, "tiles.txt: lists 52 pictures; a tile set is 53"},
        {first52 + "t52.png\nt0.png\n", "tiles.txt: lists 54 pictures"},
        {"small.png\n" + first52, "tiles.txt:1: small.png is 48 x 49; a tile is 49 x 49"},
        {first52 + "clear.png\n", "clear.png: pixel (0, 0) has palette index 16, outside the palette (0-15)"},
        {first52 + "missing.png\n", "missing.png: cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        tree.file("tiles/tiles.txt", c.manifest);
        // A new vector for each case, to show that a refused set leaves no bytes behind. errors is
        // shared with the build above and the other cases, so it is emptied before each call.
        std::vector<uint8_t> none;
        errors.clear();
        EXPECT_FALSE(buildTileSet(path("tiles"), none, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_TRUE(none.empty());
    }
}

TEST_F(RebusBuild, CheckReportsWhatTheGameLoadsAndDumpShowsIt) {
    std::vector<uint8_t> bytes;
    std::vector<std::string> errors;
    ASSERT_TRUE(
        build("rebus \"Top secret\"\ntext \"SECRET\"\nrebus \"Big deal\"\ntext \"DEAL\" size 8\n", bytes, errors));
    const std::string file = path("T.RBS");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before checkFile opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::ostringstream report;
    EXPECT_TRUE(checkFile(file, report));
    EXPECT_NE(report.str().find("rebus file, 2 rebuses"), std::string::npos) << report.str();
    // Rebuses are numbered from 0, so the second one is 1 here and rebus001 in the dump's file
    // names.
    EXPECT_NE(report.str().find("1: \"Big deal\""), std::string::npos) << report.str();

    EXPECT_TRUE(dumpFile(file, path("look"), report));
    EXPECT_EQ(tree.read("look/rebus001.txt"), "Big deal\n");
    Picture shown;
    std::string why;
    ASSERT_TRUE(readIndexedPng(path("look/rebus001.png"), false, shown, why)) << why;
    // The dump shows the picture at twice its size: 2 x 441 = 882 wide and 2 x 294 = 588 high.
    EXPECT_EQ(shown.width, 882);
    EXPECT_EQ(shown.height, 588);
    EXPECT_EQ(shown.at(0, 0), 15);

    struct Case {
        std::string bytes;
        std::string message;
    };
    // Made from the iterator pair and not from a C string, because the data may hold zero bytes,
    // which must not cut it short.
    const std::string whole(bytes.begin(), bytes.end());
    // One byte too many and one too few are both refused: the first is reported as left over, the
    // second makes the last record, rebus 1, unreadable. The other two fail at the start of the
    // file.
    const Case cases[] = {
        {whole + "x", "1 bytes after the last record"},
        {whole.substr(0, whole.size() - 1), "the game cannot load rebus 1"},
        {"TESSELLARIX\x02", "the game refuses this rebus file's header"},
        {"HELLO", "neither a tile set nor a rebus file"},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        std::ostringstream bad;
        EXPECT_FALSE(checkFile(file, bad));
        EXPECT_NE(bad.str().find(c.message), std::string::npos) << bad.str();
    }
}

TEST_F(RebusBuild, AboutPicturesBecomeRunDataOfTheirWholeSize) {
    tree.dir("about");
    writePng(tree.root() / "about" / "title.png", 200, 60, pixelsOf(200, 60, [](int x, int y) { return (x * y) % 16; }),
             false);
    writePng(tree.root() / "about" / "logo.png", 100, 100, std::vector<uint8_t>(100 * 100, 5), false);
    std::string source;
    std::vector<std::string> errors;
    ASSERT_TRUE(buildAboutArt(path("about"), source, errors)) << errors[0];
    // Each array's lengths add up to its picture's pixels.
    for (const auto& [name, pixels] : {std::pair<std::string, long>{"aboutTitle", 12000}, {"aboutLogo", 10000}}) {
        const size_t at = source.find("const uint8_t " + name + "Runs[] = {");
        ASSERT_NE(at, std::string::npos) << name;
        std::istringstream numbers(
            source.substr(source.find('{', at) + 1, source.find('}', at) - source.find('{', at) - 1));
        // The numbers alternate between colour and length, so those at odd positions are the
        // lengths. For "4, 10, 9, 2" the sum is 10 + 2 = 12 and index ends at 4, which makes 4 / 2
        // = 2 runs, the count the image's own definition must give. A blank piece after a last
        // comma is skipped without raising index.
        long sum = 0, index = 0;
        std::string item;
        while (std::getline(numbers, item, ','))
            if (item.find_first_not_of(" \n") != std::string::npos && index++ % 2 == 1) sum += std::stol(item);
        EXPECT_EQ(sum, pixels) << name;
        EXPECT_NE(source.find(name + " = {" + name + "Runs, " + std::to_string(index / 2) + ", "), std::string::npos);
    }

    // Replaces the good logo with one a single row short while the title stays valid, so the one
    // error expected can come only from the logo.
    writePng(tree.root() / "about" / "logo.png", 100, 99, std::vector<uint8_t>(100 * 99, 5), false);
    errors.clear();
    EXPECT_FALSE(buildAboutArt(path("about"), source, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("logo.png: is 100 x 99; the about box wants 100 x 100"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace rebusbuild
