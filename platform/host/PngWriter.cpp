/*
 * Writes 8-bit PNG files through libpng, from palette indices or RGB triples. Both public
 * functions end in one helper, which checks the arguments before it touches the disk and points
 * libpng at the caller's pixel rows instead of copying them.
 */
#include "platform/host/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace host {

namespace {

constexpr int maxSide = 1 << 15;

// libpng reports failure by jumping back to setjmp; this is the only place
// that needs it, and no C++ object with a destructor lives across it.
bool writePng(const std::string& path, int width, int height, int colourType, const png_color* palette,
              const uint8_t* pixels, int bytesPerPixel) {
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide || !pixels) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel);
    // Built before setjmp, so a jump back finds the vector still alive and it is freed at the
    // normal return.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels + stride * static_cast<size_t>(y));
    bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (palette) png_set_PLTE(png, info, palette, 256);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        // Set after the last writing call, so a jump back out of libpng finds it still false.
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show up only here; the incomplete file is
    // then removed.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace

bool writeIndexedPng(const std::string& path, int width, int height, const uint8_t* indices,
                     const uint8_t* palette6bit) {
    if (!palette6bit) return false;
    png_color palette[256];
    for (int i = 0; i < 256; ++i) {
        // Masking keeps the shift within 8 bits. For example, 32 gives 128 | 2 = 130, while an
        // out-of-range 64 wraps to 0.
        auto widen = [](uint8_t v) {
            v &= 63;
            return static_cast<png_byte>((v << 2) | (v >> 4));
        };
        palette[i].red = widen(palette6bit[3 * i]);
        palette[i].green = widen(palette6bit[3 * i + 1]);
        palette[i].blue = widen(palette6bit[3 * i + 2]);
    }
    return writePng(path, width, height, PNG_COLOR_TYPE_PALETTE, palette, indices, 1);
}

bool writeRgbPng(const std::string& path, int width, int height, const uint8_t* rgb) {
    return writePng(path, width, height, PNG_COLOR_TYPE_RGB, nullptr, rgb, 3);
}

}  // namespace host
