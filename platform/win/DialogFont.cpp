#include "platform/win/DialogFont.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <string>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/video/Graphics.h"

namespace win {

namespace {

// The libraries the font comes from, fontconfig (which finds the face)
// and SDL_ttf (which rasterises it), are loaded at the first dialog font,
// not with the program: the saver running full screen draws no text, and
// the two bring eight more libraries with them (FreeType, HarfBuzz, GLib
// and theirs), over a megabyte of resident pages. What the font calls of
// them, under the functions' own names:
struct FontLibraries {
    decltype(&::FcInitLoadConfigAndFonts) FcInitLoadConfigAndFonts = nullptr;
    decltype(&::FcPatternCreate) FcPatternCreate = nullptr;
    decltype(&::FcPatternAddString) FcPatternAddString = nullptr;
    decltype(&::FcPatternAddInteger) FcPatternAddInteger = nullptr;
    decltype(&::FcConfigSubstitute) FcConfigSubstitute = nullptr;
    decltype(&::FcDefaultSubstitute) FcDefaultSubstitute = nullptr;
    decltype(&::FcFontMatch) FcFontMatch = nullptr;
    decltype(&::FcPatternGetString) FcPatternGetString = nullptr;
    decltype(&::FcPatternDestroy) FcPatternDestroy = nullptr;
    decltype(&::FcConfigDestroy) FcConfigDestroy = nullptr;
    decltype(&::TTF_Init) TTF_Init = nullptr;
    decltype(&::TTF_Quit) TTF_Quit = nullptr;
    decltype(&::TTF_OpenFont) TTF_OpenFont = nullptr;
    decltype(&::TTF_CloseFont) TTF_CloseFont = nullptr;
    decltype(&::TTF_SetFontHinting) TTF_SetFontHinting = nullptr;
    decltype(&::TTF_FontHeight) TTF_FontHeight = nullptr;
    decltype(&::TTF_SizeUTF8) TTF_SizeUTF8 = nullptr;
    decltype(&::TTF_RenderUTF8_Solid) TTF_RenderUTF8_Solid = nullptr;
};

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const FontLibraries* load() {
    void* fc = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    void* ttf = dlopen("libSDL2_ttf-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    static FontLibraries f;
    const bool ok =
        fc != nullptr && ttf != nullptr && bind(fc, "FcInitLoadConfigAndFonts", f.FcInitLoadConfigAndFonts) &&
        bind(fc, "FcPatternCreate", f.FcPatternCreate) && bind(fc, "FcPatternAddString", f.FcPatternAddString) &&
        bind(fc, "FcPatternAddInteger", f.FcPatternAddInteger) &&
        bind(fc, "FcConfigSubstitute", f.FcConfigSubstitute) &&
        bind(fc, "FcDefaultSubstitute", f.FcDefaultSubstitute) && bind(fc, "FcFontMatch", f.FcFontMatch) &&
        bind(fc, "FcPatternGetString", f.FcPatternGetString) && bind(fc, "FcPatternDestroy", f.FcPatternDestroy) &&
        bind(fc, "FcConfigDestroy", f.FcConfigDestroy) && bind(ttf, "TTF_Init", f.TTF_Init) &&
        bind(ttf, "TTF_Quit", f.TTF_Quit) && bind(ttf, "TTF_OpenFont", f.TTF_OpenFont) &&
        bind(ttf, "TTF_CloseFont", f.TTF_CloseFont) && bind(ttf, "TTF_SetFontHinting", f.TTF_SetFontHinting) &&
        bind(ttf, "TTF_FontHeight", f.TTF_FontHeight) && bind(ttf, "TTF_SizeUTF8", f.TTF_SizeUTF8) &&
        bind(ttf, "TTF_RenderUTF8_Solid", f.TTF_RenderUTF8_Solid);
    if (ok) return &f;
    if (fc != nullptr) dlclose(fc);
    if (ttf != nullptr) dlclose(ttf);
    return nullptr;
}

// Both libraries, loaded at the first call (they stay until the end);
// nullptr when either or one of its functions is missing.
const FontLibraries* fontLibraries() {
    static const FontLibraries* const libraries = load();
    return libraries;
}

// The file of the first of the wanted families that fontconfig really has
// (it answers every query with something; a different family does not count).
std::string findFontFile(const FontLibraries& lib, bool bold) {
    std::string file;
    FcConfig* config = lib.FcInitLoadConfigAndFonts();
    if (config == nullptr) return file;
    for (const char* family : {"DejaVu Sans", "Liberation Sans"}) {
        FcPattern* pattern = lib.FcPatternCreate();
        lib.FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        lib.FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        lib.FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        lib.FcConfigSubstitute(config, pattern, FcMatchPattern);
        lib.FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = lib.FcFontMatch(config, pattern, &result);
        if (match != nullptr) {
            FcChar8* got = nullptr;
            FcChar8* path = nullptr;
            if (lib.FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
                std::string(reinterpret_cast<const char*>(got)) == family &&
                lib.FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
                file = reinterpret_cast<const char*>(path);
            }
            lib.FcPatternDestroy(match);
        }
        lib.FcPatternDestroy(pattern);
        if (!file.empty()) break;
    }
    lib.FcConfigDestroy(config);
    return file;
}

struct TtfLibrary {
    const FontLibraries* lib = fontLibraries();
    bool ready = lib != nullptr && lib->TTF_Init() == 0;
    ~TtfLibrary() {
        if (ready) lib->TTF_Quit();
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
    const FontLibraries& lib = *library.lib;
    const std::string file = findFontFile(lib, bold);
    if (file.empty()) return;
    // SDL_ttf's size is in points at 72 dpi, which is pixels of the em; the
    // line height comes out about 1.15 em.
    TTF_Font* font = lib.TTF_OpenFont(file.c_str(), std::max(6, pixelHeight * 100 / 116));
    if (font == nullptr) return;
    lib.TTF_SetFontHinting(font, TTF_HINTING_MONO);
    font_ = font;
    height_ = lib.TTF_FontHeight(font);
    int w = 0, h = 0;
    if (lib.TTF_SizeUTF8(font, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", &w, &h) == 0) {
        averageWidth_ = static_cast<float>(w) / 52.0F;
    }
}

DialogFont::~DialogFont() {
    // A font is only ever opened through the libraries, so they are there.
    if (font_ != nullptr) fontLibraries()->TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

int DialogFont::textWidth(std::string_view text) const {
    if (text.empty()) return 0;
    if (font_ == nullptr) return static_cast<int>(text.size()) * 8;
    int w = 0, h = 0;
    if (fontLibraries()->TTF_SizeUTF8(static_cast<TTF_Font*>(font_), utf8(text).c_str(), &w, &h) != 0) return 0;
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
    SDL_Surface* s = fontLibraries()->TTF_RenderUTF8_Solid(static_cast<TTF_Font*>(font_), utf8(text).c_str(), ink);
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
