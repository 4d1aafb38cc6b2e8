#include "tools/fontgen/ExtraGlyphs.h"

#include "platform/text/Cp437.h"

namespace fontgen {

namespace {

// A glyph drawn as text: '#' set, anything else clear, starting at row
// `top`; the rows not given are blank.
struct Drawn {
    int code;
    int height;
    int top;
    std::vector<const char*> rows;
};

// Styled after the VGA fonts they sit in: seven columns wide, the eighth
// left blank, on the same cap height and baseline as the letters.
const std::vector<Drawn>& drawnGlyphs() {
    static const std::vector<Drawn> glyphs = {
        // 0x00 shows nothing.
        {0x00, 8, 0, {}},
        {0x00, 14, 0, {}},
        {0x00, 16, 0, {}},
        // 0x1F at 16 rows: the console's stands higher than its 0x1E; this
        // one mirrors 0x1E on the same rows, as the scroll arrows need.
        {0x1F, 16, 5, {"#######.", "#######.", ".#####..", ".#####..", "..###...", "..###...", "...#...."}},
        // The 14-row console fonts have no pilcrow, and their superscript n
        // is a copyright sign.
        {0x14,
         14,
         2,
         {".#######", "##.##.##", "##.##.##", "##.##.##", ".####.##", "...##.##", "...##.##", "...##.##", "...##.##",
          "...##.##"}},
        {0xFC, 14, 1, {"#.##....", "##.##...", "##.##...", "##.##...", "##.##..."}},
        // The 8-row console fonts label other pictures (box pieces, relations)
        // with most of the Greek letters of 0xE0..0xEE.
        {0xE0, 8, 0, {"........", "........", ".###.##.", "##.###..", "##..#...", "##.###..", ".###.##."}},
        {0xE2, 8, 0, {"#######.", "##...##.", "##......", "##......", "##......", "##......", "##......"}},
        {0xE3, 8, 0, {"........", "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##.."}},
        {0xE4, 8, 0, {"#######.", "##...##.", ".##.....", "..##....", ".##.....", "##...##.", "#######."}},
        {0xE5, 8, 0, {"........", "........", ".######.", "##.##...", "##.##...", "##.##...", ".###...."}},
        {0xE7, 8, 0, {"........", ".###.##.", "##.###..", "...##...", "...##...", "...##...", "...##..."}},
        {0xE8, 8, 0, {"######..", "..##....", ".####...", "##..##..", "##..##..", ".####...", "..##....", "######.."}},
        {0xE9, 8, 0, {"..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###..."}},
        {0xEA, 8, 0, {"..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###."}},
        {0xEB, 8, 0, {"...###..", "..##....", "...##...", ".#####..", "##..##..", "##..##..", ".####..."}},
        {0xED, 8, 0, {"......##", ".....##.", ".######.", "##.##.##", "##.##.##", ".######.", ".##.....", "##......"}},
        {0xEE, 8, 0, {"..###...", ".##.....", "##......", "#####...", "##......", ".##.....", "..###..."}},
        // 0x10 black right-pointing pointer (0x11 is its mirror).
        {0x10, 8, 0, {"#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#......."}},
        {0x10,
         14,
         3,
         {"#.......", "##......", "####....", "######..", "#######.", "######..", "####....", "##......", "#......."}},
        {0x10,
         16,
         3,
         {"#.......", "##......", "####....", "######..", "#######.", "######..", "####....", "##......", "#......."}},
        // 0x9E peseta sign: a P with a t.
        {0x9E, 8, 0, {"###.....", "#..#.#..", "#..#.#..", "###.###.", "#....#..", "#....#..", "#.....#."}},
        {0x9E,
         14,
         3,
         {"####....", "#...#...", "#...#.#.", "####.###", "#.....#.", "#.....#.", "#.....#.", "#.....#.", "#......#"}},
        {0x9E,
         16,
         2,
         {"####....", "#...#...", "#...#...", "#...#.#.", "####.###", "#.....#.", "#.....#.", "#.....#.", "#.....#.",
          "#......#"}},
        // 0xEC infinity.
        {0xEC, 8, 2, {".##.##..", "#..#..#.", "#..#..#.", ".##.##.."}},
        {0xEC, 14, 5, {".##.##..", "#..#..#.", "#..#..#.", "#..#..#.", ".##.##.."}},
        {0xEC, 16, 5, {".##.##..", "#..#..#.", "#..#..#.", "#..#..#.", ".##.##.."}},
        // 0xEF intersection.
        {0xEF, 8, 0, {"..###...", ".##.##..", "##...##.", "##...##.", "##...##.", "##...##."}},
        {0xEF,
         14,
         3,
         {"..###...", ".##.##..", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##."}},
        {0xEF,
         16,
         2,
         {"..###...", ".##.##..", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.",
          "##...##."}},
        // 0xF0 identical to.
        {0xF0, 8, 1, {".######.", "........", ".######.", "........", ".######."}},
        {0xF0, 14, 4, {".######.", "........", "........", ".######.", "........", "........", ".######."}},
        {0xF0, 16, 4, {".######.", "........", "........", ".######.", "........", "........", ".######."}},
    };
    return glyphs;
}

// Mirror images within the seven drawn columns: the left-pointing pointer
// of the right-pointing one, the reversed not sign of the not sign.
struct Mirrored {
    int code;
    int of;
};
constexpr Mirrored kMirrored[] = {{0x11, 0x10}, {0xA9, 0xAA}};

uint8_t mirror7(uint8_t row) {
    uint8_t out = 0;
    for (int c = 0; c < 7; ++c) {
        if (row & (0x80 >> c)) out |= static_cast<uint8_t>(0x80 >> (6 - c));
    }
    return out;
}

bool fromSources(const std::vector<PsfFont>& sources, uint32_t codePoint, int height, uint8_t* rows) {
    for (int pass = 0; pass < 2; ++pass) {
        for (const PsfFont& font : sources) {
            const auto& table = pass == 0 ? font.primary : font.secondary;
            const auto it = table.find(codePoint);
            if (it == table.end()) continue;
            for (int r = 0; r < height; ++r) rows[r] = font.row(it->second, r);
            return true;
        }
    }
    return false;
}

}  // namespace

bool buildCp437Font(int height, const std::vector<PsfFont>& sources, std::vector<uint8_t>& out, std::string& error) {
    for (const PsfFont& font : sources) {
        if (font.height != height || font.width != 8) {
            error = "a source font for height " + std::to_string(height) + " is " + std::to_string(font.width) + "x" +
                    std::to_string(font.height);
            return false;
        }
    }
    const size_t h = static_cast<size_t>(height);
    out.assign(256 * h, 0);
    std::vector<bool> done(256, false);
    for (const Drawn& g : drawnGlyphs()) {
        if (g.height != height) continue;
        uint8_t* rows = &out[static_cast<size_t>(g.code) * h];
        for (size_t r = 0; r < g.rows.size(); ++r) {
            const size_t at = static_cast<size_t>(g.top) + r;
            if (at >= h) break;
            uint8_t bits = 0;
            for (int c = 0; c < 8 && g.rows[r][c]; ++c) {
                if (g.rows[r][c] == '#') bits |= static_cast<uint8_t>(0x80 >> c);
            }
            rows[at] = bits;
        }
        done[static_cast<size_t>(g.code)] = true;
    }
    for (int code = 0; code < 256; ++code) {
        if (done[static_cast<size_t>(code)]) continue;
        bool mirrored = false;
        for (const Mirrored& m : kMirrored) mirrored = mirrored || m.code == code;
        if (mirrored) continue;
        if (!fromSources(sources, platform::unicodeForCp437(static_cast<uint8_t>(code)), height,
                         &out[static_cast<size_t>(code) * h])) {
            error = "no glyph of height " + std::to_string(height) + " for code " + std::to_string(code);
            return false;
        }
        done[static_cast<size_t>(code)] = true;
    }
    for (const Mirrored& m : kMirrored) {
        for (size_t r = 0; r < h; ++r)
            out[static_cast<size_t>(m.code) * h + r] = mirror7(out[static_cast<size_t>(m.of) * h + r]);
    }
    return true;
}

}  // namespace fontgen
