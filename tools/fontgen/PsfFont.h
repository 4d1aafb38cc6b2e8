#pragma once
// A PC Screen Font (PSF version 1 or 2) with its Unicode table, as the
// Linux console keeps its fonts.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fontgen {

struct PsfFont {
    int width = 0;
    int height = 0;
    int glyphCount = 0;
    int rowBytes = 0;             // bytes per glyph row
    std::vector<uint8_t> glyphs;  // glyphCount * height * rowBytes
    // Code point -> glyph. A glyph's first code point is what it was drawn
    // for; later ones are stand-ins the console accepts (an arrow for a
    // triangle, single box lines for double ones), so both are kept apart.
    std::map<uint32_t, int> primary;
    std::map<uint32_t, int> secondary;

    // Row r of glyph g, leftmost 8 pixels (bit 7 leftmost).
    uint8_t row(int g, int r) const {
        return glyphs[(static_cast<size_t>(g) * static_cast<size_t>(height) + static_cast<size_t>(r)) *
                      static_cast<size_t>(rowBytes)];
    }
};

// Parses the bytes of a PSF file. False, with `error` set, for anything
// that is not a well-formed PSF with a Unicode table.
bool parsePsf(const std::vector<uint8_t>& data, PsfFont& font, std::string& error);

// Reads a file, gzip-compressed or not.
bool readFileMaybeGzip(const std::string& path, std::vector<uint8_t>& data, std::string& error);

}  // namespace fontgen
