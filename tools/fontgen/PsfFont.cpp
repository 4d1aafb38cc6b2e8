/*
 * Turns the bytes of a console font file into glyph bitmaps and two maps from code point to glyph.
 * readFileMaybeGzip fills a byte vector, and parsePsf picks one of two parsers by the magic bytes
 * at its start. Each parser checks its header, copies the glyph block in one piece, then walks the
 * Unicode table behind it, one entry per glyph in glyph order. The parsers fill the caller's font
 * as they go, so after a false return it may hold part of a font.
 */
#include "tools/fontgen/PsfFont.h"

#include <zlib.h>

namespace fontgen {

namespace {

// Does no bounds check: the caller must know that at + 3 lies inside d, as parsePsf2 does once it
// has seen 32 bytes. Each byte is widened before its shift, so a top byte of 0x80 or more does not
// run into an int's sign bit.
uint32_t le32(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint32_t>(d[at]) | static_cast<uint32_t>(d[at + 1]) << 8 |
           static_cast<uint32_t>(d[at + 2]) << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

void addMapping(PsfFont& font, uint32_t codePoint, int glyph, bool first) {
    auto& table = first ? font.primary : font.secondary;
    table.emplace(codePoint, glyph);  // the earliest glyph wins
}

// PSF1: 2-byte magic, mode, height; 256 or 512 glyphs of one byte a row;
// the table holds 16-bit code points per glyph, 0xFFFE before sequences,
// 0xFFFF after the glyph's entry.
bool parsePsf1(const std::vector<uint8_t>& d, PsfFont& font, std::string& error) {
    if (d.size() < 4) {
        error = "truncated PSF1 header";
        return false;
    }
    const uint8_t mode = d[2];
    font.width = 8;
    font.height = d[3];
    font.rowBytes = 1;
    font.glyphCount = (mode & 0x01) ? 512 : 256;
    if (font.height < 1 || font.height > 32) {
        error = "PSF1 glyph height " + std::to_string(font.height) + " out of range";
        return false;
    }
    if (!(mode & 0x02)) {
        error = "PSF1 font has no Unicode table";
        return false;
    }
    const size_t glyphBytes = static_cast<size_t>(font.glyphCount) * static_cast<size_t>(font.height);
    // The size check above keeps this subtraction from wrapping below zero. With 256 glyphs of 16
    // rows the block is 4096 bytes and the table starts at offset 4100.
    if (d.size() - 4 < glyphBytes) {
        error = "PSF1 glyph data truncated";
        return false;
    }
    font.glyphs.assign(d.begin() + 4, d.begin() + 4 + static_cast<long>(glyphBytes));
    size_t p = 4 + glyphBytes;
    for (int g = 0; g < font.glyphCount; ++g) {
        bool first = true;
        bool inSequence = false;
        for (;;) {
            if (p + 2 > d.size()) {
                error = "PSF1 Unicode table truncated at glyph " + std::to_string(g);
                return false;
            }
            const uint32_t u = static_cast<uint32_t>(d[p]) | static_cast<uint32_t>(d[p + 1]) << 8;
            p += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) {
                inSequence = true;
                continue;
            }
            // Once 0xFFFE is seen, the rest of the entry spells sequences of several characters,
            // which do not fit a map keyed by one code point, so it is skipped. An entry of
            // 0x25B2, 0x2191, 0xFFFF puts 0x25B2 in primary and 0x2191 in secondary.
            if (!inSequence) addMapping(font, u, g, first);
            first = false;
        }
    }
    return true;
}

// Decodes one UTF-8 character at d[p]; false for a malformed one.
bool utf8(const std::vector<uint8_t>& d, size_t& p, size_t end, uint32_t& out) {
    const uint8_t b = d[p];
    int extra = 0;
    if (b < 0x80) {
        out = b;
    } else if ((b & 0xE0) == 0xC0) {
        out = b & 0x1F;
        extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        out = b & 0x0F;
        extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
        out = b & 0x07;
        extra = 3;
    } else {
        return false;
    }
    // end - p counts the lead byte too, so it must exceed extra. p moves on only after the whole
    // character has passed. E2 96 B2 starts as 2, becomes 0x96 and then 0x25B2.
    if (end - p <= static_cast<size_t>(extra)) return false;
    for (int i = 1; i <= extra; ++i) {
        const uint8_t c = d[p + static_cast<size_t>(i)];
        if ((c & 0xC0) != 0x80) return false;
        out = out << 6 | (c & 0x3F);
    }
    p += static_cast<size_t>(extra) + 1;
    return true;
}

// PSF2: a 32-byte header of little-endian words (magic, version, header
// size, flags, glyph count, bytes per glyph, height, width); the table is
// UTF-8, 0xFE before sequences, 0xFF after each glyph's entry.
bool parsePsf2(const std::vector<uint8_t>& d, PsfFont& font, std::string& error) {
    if (d.size() < 32) {
        error = "truncated PSF2 header";
        return false;
    }
    const uint32_t headerSize = le32(d, 8), flags = le32(d, 12), count = le32(d, 16);
    const uint32_t glyphSize = le32(d, 20), height = le32(d, 24), width = le32(d, 28);
    if (headerSize < 32 || headerSize > d.size()) {
        error = "PSF2 header size " + std::to_string(headerSize) + " does not fit the file";
        return false;
    }
    // These limits keep the products below small: a row is at most 8 bytes, a glyph 512, and the
    // whole block 32 MiB.
    if (width < 1 || width > 64 || height < 1 || height > 64 || count < 1 || count > 65536) {
        error = "PSF2 dimensions out of range";
        return false;
    }
    const uint32_t rowBytes = (width + 7) / 8;
    if (glyphSize != rowBytes * height) {
        error = "PSF2 glyph size does not match its width and height";
        return false;
    }
    if (!(flags & 1)) {
        error = "PSF2 font has no Unicode table";
        return false;
    }
    const size_t glyphBytes = static_cast<size_t>(count) * glyphSize;
    if (d.size() - headerSize < glyphBytes) {
        error = "PSF2 glyph data truncated";
        return false;
    }
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    font.rowBytes = static_cast<int>(rowBytes);
    font.glyphCount = static_cast<int>(count);
    font.glyphs.assign(d.begin() + headerSize, d.begin() + static_cast<long>(headerSize + glyphBytes));
    size_t p = headerSize + glyphBytes;
    for (int g = 0; g < font.glyphCount; ++g) {
        bool first = true;
        bool inSequence = false;
        for (;;) {
            if (p >= d.size()) {
                error = "PSF2 Unicode table truncated at glyph " + std::to_string(g);
                return false;
            }
            // UTF-8 never uses the bytes 0xFF and 0xFE, so they can be tested for before decoding.
            if (d[p] == 0xFF) {
                ++p;
                break;
            }
            if (d[p] == 0xFE) {
                ++p;
                inSequence = true;
                continue;
            }
            uint32_t u = 0;
            if (!utf8(d, p, d.size(), u)) {
                error = "PSF2 Unicode table has bad UTF-8 at glyph " + std::to_string(g);
                return false;
            }
            if (!inSequence) addMapping(font, u, g, first);
            first = false;
        }
    }
    return true;
}

}  // namespace

bool parsePsf(const std::vector<uint8_t>& data, PsfFont& font, std::string& error) {
    // A font left from an earlier call would keep its mappings, and emplace would then refuse the
    // new glyphs for the same code points.
    font = PsfFont{};
    if (data.size() >= 2 && data[0] == 0x36 && data[1] == 0x04) return parsePsf1(data, font, error);
    if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A && data[3] == 0x86)
        return parsePsf2(data, font, error);
    error = "not a PSF font (bad magic)";
    return false;
}

bool readFileMaybeGzip(const std::string& path, std::vector<uint8_t>& data, std::string& error) {
    data.clear();
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    uint8_t buffer[65536];
    for (;;) {
        // gzread hands over the bytes of an uncompressed file unchanged, so one loop serves both
        // kinds.
        const int n = gzread(file, buffer, sizeof buffer);
        if (n < 0) {
            error = "cannot read " + path;
            gzclose(file);
            return false;
        }
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
        // The limit of 64 MiB counts unpacked bytes and is tested after each block, so a small
        // compressed file cannot fill memory before it is refused.
        if (data.size() > (64u << 20)) {
            error = path + " is too large for a font";
            gzclose(file);
            return false;
        }
    }
    gzclose(file);
    return true;
}

}  // namespace fontgen
