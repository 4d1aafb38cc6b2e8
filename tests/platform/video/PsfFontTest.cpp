#include "tools/fontgen/PsfFont.h"

#include <gtest/gtest.h>

#include "platform/text/Cp437.h"
#include "tools/fontgen/ExtraGlyphs.h"

namespace {

using fontgen::PsfFont;

// A PSF1 font of 256 glyphs, 8 rows, glyph g filled with the byte g, whose
// table maps glyph g to `first(g)` and, for some, a stand-in after it.
std::vector<uint8_t> psf1(uint32_t (*first)(int), int standInGlyph = -1, uint32_t standIn = 0) {
    std::vector<uint8_t> d = {0x36, 0x04, 0x02, 8};
    for (int g = 0; g < 256; ++g) d.insert(d.end(), 8, static_cast<uint8_t>(g));
    for (int g = 0; g < 256; ++g) {
        const uint32_t u = first(g);
        d.push_back(static_cast<uint8_t>(u));
        d.push_back(static_cast<uint8_t>(u >> 8));
        if (g == standInGlyph) {
            d.push_back(static_cast<uint8_t>(standIn));
            d.push_back(static_cast<uint8_t>(standIn >> 8));
        }
        d.push_back(0xFF);
        d.push_back(0xFF);
    }
    return d;
}

// PSF2 with two 8x2 glyphs; glyph 1 maps to U+00E9 in UTF-8 and then a
// sequence (which must not count as a mapping of its own).
std::vector<uint8_t> psf2() {
    std::vector<uint8_t> d;
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) d.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    d = {0x72, 0xB5, 0x4A, 0x86};
    word(0);   // version
    word(32);  // header size
    word(1);   // has a Unicode table
    word(2);   // glyphs
    word(2);   // bytes per glyph
    word(2);   // height
    word(8);   // width
    d.insert(d.end(), {0x11, 0x22, 0x33, 0x44});
    d.insert(d.end(), {'A', 0xFF, 0xC3, 0xA9, 0xFE, 'e', 0xCC, 0x81, 0xFF});
    return d;
}

}  // namespace

TEST(PsfFont, ReadsBothVersionsWithTheirTables) {
    PsfFont font;
    std::string error;
    ASSERT_TRUE(fontgen::parsePsf(psf1([](int g) { return static_cast<uint32_t>(0x100 + g); }, 7, 0x41), font, error))
        << error;
    EXPECT_EQ(font.height, 8);
    EXPECT_EQ(font.glyphCount, 256);
    EXPECT_EQ(font.primary.at(0x107), 7);
    EXPECT_EQ(font.secondary.at(0x41), 7);
    EXPECT_EQ(font.row(200, 3), 200);

    ASSERT_TRUE(fontgen::parsePsf(psf2(), font, error)) << error;
    EXPECT_EQ(font.height, 2);
    EXPECT_EQ(font.primary.at('A'), 0);
    EXPECT_EQ(font.primary.at(0xE9), 1);
    EXPECT_EQ(font.primary.count('e'), 0u);
    EXPECT_EQ(font.row(1, 1), 0x44);
}

TEST(PsfFont, RejectsCorruptFilesWithAReason) {
    const std::vector<uint8_t> good1 = psf1([](int g) { return static_cast<uint32_t>(g); });
    const std::vector<uint8_t> good2 = psf2();
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"bad magic", {1, 2, 3, 4, 5, 6}});
    cases.push_back({"psf1 header cut", {0x36, 0x04, 0x02}});
    cases.push_back({"psf1 glyphs cut", std::vector<uint8_t>(good1.begin(), good1.begin() + 1000)});
    cases.push_back({"psf1 table cut", std::vector<uint8_t>(good1.begin(), good1.end() - 3)});
    // A copy of `base` with some bytes replaced.
    auto patched = [](std::vector<uint8_t> base, std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
        for (const auto& [at, value] : bytes) base[at] = value;
        return base;
    };
    cases.push_back({"psf1 without table", patched(good1, {{2, 0}})});
    cases.push_back({"psf1 zero height", patched(good1, {{3, 0}})});
    cases.push_back({"psf2 header cut", std::vector<uint8_t>(good2.begin(), good2.begin() + 20)});
    cases.push_back({"psf2 header size past the end", patched(good2, {{8, 0xFF}, {9, 0xFF}})});
    // 256 glyphs of 2 bytes: far more than the file holds.
    cases.push_back({"psf2 glyphs past the end", patched(good2, {{16, 0x00}, {17, 0x01}})});
    cases.push_back({"psf2 absurd glyph count", patched(good2, {{19, 0x7F}})});
    cases.push_back({"psf2 glyph size mismatch", patched(good2, {{20, 3}})});
    cases.push_back({"psf2 bad utf-8", patched(good2, {{38, 0xC3}, {39, 'x'}})});
    cases.push_back({"psf2 table cut", std::vector<uint8_t>(good2.begin(), good2.end() - 1)});
    for (const auto& [name, data] : cases) {
        PsfFont font;
        std::string error;
        EXPECT_FALSE(fontgen::parsePsf(data, font, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(PsfFont, BuildPrefersDrawnGlyphsOverStandInsAndFailsOnGaps) {
    // Source A has every code page 437 character, but the right-pointing
    // pointer (0x10) and the smiley (0x01) only as stand-ins; source B draws
    // the smiley for real.
    static std::vector<uint32_t> fullMap;
    fullMap.clear();
    for (int code = 0; code < 256; ++code) fullMap.push_back(platform::unicodeForCp437(static_cast<uint8_t>(code)));
    std::vector<PsfFont> sources(2);
    std::string error;
    ASSERT_TRUE(fontgen::parsePsf(
        psf1([](int g) { return g == 1 ? 0xE000u : fullMap[static_cast<size_t>(g)]; }, 1, 0x263A), sources[0], error));
    ASSERT_TRUE(fontgen::parsePsf(psf1([](int g) { return g == 77 ? 0x263Au : 0xE100u + static_cast<uint32_t>(g); }),
                                  sources[1], error));
    std::vector<uint8_t> out;
    ASSERT_TRUE(fontgen::buildCp437Font(8, sources, out, error)) << error;
    EXPECT_EQ(out[1 * 8], 77);           // the smiley comes from B, where it is drawn
    EXPECT_EQ(out['A' * 8], 'A');        // the letters from A
    EXPECT_EQ(out[0 * 8], 0);            // 0x00 is blank, whatever the fonts hold
    EXPECT_EQ(out[0x10 * 8 + 3], 0xFE);  // the project's own pointer...
    EXPECT_EQ(out[0x11 * 8 + 3], 0xFE);  // ...and its mirror
    EXPECT_EQ(out[0x11 * 8 + 0], 0x02);

    // Without source A nothing draws the letters.
    std::vector<PsfFont> onlyB(sources.begin() + 1, sources.end());
    EXPECT_FALSE(fontgen::buildCp437Font(8, onlyB, out, error));
    EXPECT_NE(error.find("code"), std::string::npos);
    // A font of the wrong height is refused.
    EXPECT_FALSE(fontgen::buildCp437Font(14, sources, out, error));
}
