// Feeds arbitrary bytes to the console-font reader the glyph tables are made
// from. Whatever the bytes, nothing may touch memory it does not own; a font
// that parses has every glyph row and every mapped glyph inside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzRequire.h"
#include "tools/fontgen/PsfFont.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fontgen::PsfFont font;
    std::string error;
    if (!fontgen::parsePsf(std::vector<uint8_t>(data, data + size), font, error)) {
        require(!error.empty());
        return 0;
    }
    require(font.width > 0 && font.height > 0 && font.glyphCount > 0 && font.rowBytes == (font.width + 7) / 8);
    require(font.glyphs.size() == static_cast<size_t>(font.glyphCount) * static_cast<size_t>(font.height) *
                                      static_cast<size_t>(font.rowBytes));
    for (const auto* table : {&font.primary, &font.secondary})
        for (const auto& [codePoint, glyph] : *table) require(glyph >= 0 && glyph < font.glyphCount);
    (void)font.row(font.glyphCount - 1, font.height - 1);
    return 0;
}
