#include "platform/win/DialogFont.h"

#include <map>
#include <memory>
#include <string>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/video/Graphics.h"

namespace win {

namespace {

// The file of the first of the wanted families that fontconfig really has
// (it answers every query with something; a different family does not count).
std::string findFontFile(bool bold) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return file;
    for (const char* family : {"DejaVu Sans", "Liberation Sans"}) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        if (match != nullptr) {
            FcChar8* got = nullptr;
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
                std::string(reinterpret_cast<const char*>(got)) == family &&
                FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
                file = reinterpret_cast<const char*>(path);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        if (!file.empty()) break;
    }
    FcConfigDestroy(config);
    return file;
}

struct TtfLibrary {
    bool ready = TTF_Init() == 0;
    ~TtfLibrary() {
        if (ready) TTF_Quit();
    }
};

TtfLibrary& ttf() {
    static TtfLibrary library;
    return library;
}

// Latin-1 text to the UTF-8 SDL_ttf wants.
std::string utf8(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

const DialogFont& DialogFont::get(std::string_view faceName, int pointSize) {
    // The library first, so that it outlives the fonts at exit.
    ttf();
    const bool bold = faceName == "System";
    // Points at 96 dpi: an 8-point face is about 11 pixels from top to base,
    // 13 with the line gap, which is what the old driver's small font gave.
    const int pixels = bold ? 16 : std::max(8, pointSize * 96 / 72 + 2);
    static std::map<std::pair<bool, int>, std::unique_ptr<DialogFont>> fonts;
    auto& slot = fonts[{bold, pixels}];
    if (!slot) slot.reset(new DialogFont(bold, pixels));
    return *slot;
}

DialogFont::DialogFont(bool bold, int pixelHeight) {
    // Keep the library alive for as long as any font: statics end in reverse.
    TtfLibrary& library = ttf();
    if (!library.ready) return;
    const std::string file = findFontFile(bold);
    if (file.empty()) return;
    // SDL_ttf's size is in points at 72 dpi, which is pixels of the em; the
    // line height comes out about 1.15 em.
    TTF_Font* font = TTF_OpenFont(file.c_str(), std::max(6, pixelHeight * 100 / 116));
    if (font == nullptr) return;
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    font_ = font;
    height_ = TTF_FontHeight(font);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", &w, &h) == 0) {
        averageWidth_ = static_cast<float>(w) / 52.0F;
    }
}

DialogFont::~DialogFont() {
    if (font_ != nullptr) TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

int DialogFont::textWidth(std::string_view text) const {
    if (text.empty()) return 0;
    if (font_ == nullptr) return static_cast<int>(text.size()) * 8;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(static_cast<TTF_Font*>(font_), utf8(text).c_str(), &w, &h) != 0) return 0;
    return w;
}

void DialogFont::draw(DeviceContext& dc, int x, int y, std::string_view text, uint8_t colour) const {
    if (text.empty()) return;
    if (font_ == nullptr) {
        for (size_t i = 0; i < text.size(); ++i) {
            const uint8_t* rows = platform::gfx::glyph(16, static_cast<uint8_t>(text[i]));
            if (rows == nullptr) continue;
            for (int r = 0; r < 16; ++r) {
                for (int b = 0; b < 8; ++b) {
                    if (rows[r] & (0x80 >> b)) dc.setPixel(x + static_cast<int>(i) * 8 + b, y + r, colour);
                }
            }
        }
        return;
    }
    const SDL_Color ink{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Solid(static_cast<TTF_Font*>(font_), utf8(text).c_str(), ink);
    if (s == nullptr) return;
    // A solid rendering is 8-bit: index 0 is the background, anything else ink.
    if (SDL_LockSurface(s) == 0) {
        const auto* px = static_cast<const uint8_t*>(s->pixels);
        for (int r = 0; r < s->h; ++r) {
            for (int c = 0; c < s->w; ++c) {
                if (px[r * s->pitch + c] != 0) dc.setPixel(x + c, y + r, colour);
            }
        }
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
}

}  // namespace win
