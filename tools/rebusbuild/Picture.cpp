/*
 * Draws, mirrors and turns pictures of palette indices, reads and writes them as PNG files, and
 * converts them to and from the run-length form of the game files. One index, transparent, marks
 * pixels that leave the ground below unchanged when pasted. readIndexedPng checks the indices on
 * the way in, so the later steps can work on them directly. encodeRuns and decodeRuns must agree
 * on one layout: pairs of colour and count, bottom row first.
 */
#include "tools/rebusbuild/Picture.h"

#include <png.h>

#include <cstdio>

#include "platform/host/PngWriter.h"
#include "rebus/StartupPalette.h"

namespace rebusbuild {

void Picture::fill(int x, int y, int w, int h, uint8_t colour) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) set(col, row, colour);
}

// Each source pixel becomes a square of scale x scale: pasted at (10, 5) with scale 2, pixel (3,
// 1) fills the 2 x 2 square from (16, 7).
void Picture::paste(const Picture& from, int x, int y, int scale) {
    for (int sy = 0; sy < from.height; ++sy)
        for (int sx = 0; sx < from.width; ++sx) {
            const uint8_t c = from.at(sx, sy);
            if (c != transparent) fill(x + sx * scale, y + sy * scale, scale, scale, c);
        }
}

Picture mirrored(const Picture& p) {
    Picture out(p.width, p.height, transparent);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) out.set(p.width - 1 - x, y, p.at(x, y));
    return out;
}

Picture flipped(const Picture& p) {
    Picture out(p.width, p.height, transparent);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) out.set(x, p.height - 1 - y, p.at(x, y));
    return out;
}

// Width and height change places. In a picture 3 rows high, the top left pixel (0, 0) goes to (2,
// 0) and the bottom left (0, 2) to (0, 0), a quarter turn clockwise.
Picture turnedRight(const Picture& p) {
    Picture out(p.height, p.width, transparent);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) out.set(p.height - 1 - y, x, p.at(x, y));
    return out;
}

namespace {

// Limits the pixel buffer to 4096 x 4096 bytes, whatever size the file claims.
constexpr png_uint_32 maxSide = 4096;

// libpng reports failure by jumping back to setjmp: every object with a
// destructor is made before it and only resized after it.
bool readPng(FILE* file, std::vector<uint8_t>& pixels, int& width, int& height, std::vector<uint8_t>& alpha,
             std::string& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Either pointer may be null here; libpng accepts that and frees whichever was made.
        png_destroy_read_struct(&png, &info, nullptr);
        error = "out of memory";
        return false;
    }
    std::vector<png_bytep> rows;
    bool ok = false;
    // setjmp gives 0 on the first pass; a libpng error during reading comes back here with another
    // value and takes the else branch.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        const png_uint_32 w = png_get_image_width(png, info);
        const png_uint_32 h = png_get_image_height(png, info);
        if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
            error = "not an indexed (palette) PNG";
        } else if (w == 0 || h == 0 || w > maxSide || h > maxSide) {
            error = "size out of range";
        } else {
            png_bytep trans = nullptr;
            int transCount = 0;
            if (png_get_tRNS(png, info, &trans, &transCount, nullptr) != 0 && trans != nullptr)
                alpha.assign(trans, trans + transCount);
            // One byte per pixel even for pictures of 1, 2 or 4 bits.
            png_set_packing(png);
            // Makes the packing request take effect; without it rows would not be laid out as the
            // one byte per pixel that the buffer below assumes.
            png_read_update_info(png, info);
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            pixels.resize(static_cast<size_t>(w) * h);
            rows.resize(h);
            // The row pointers lead into pixels, so they are set after its resize, and it must not
            // grow again before the image is read.
            for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * w;
            png_read_image(png, rows.data());
            png_read_end(png, nullptr);
            // Set only after the end of the file was read, so a file that breaks off earlier
            // counts as unreadable.
            ok = true;
        }
    } else {
        error = "not a readable PNG file";
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

}  // namespace

bool readIndexedPng(const std::string& path, bool allowTransparent, Picture& out, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = path + ": cannot be opened";
        return false;
    }
    Picture picture;
    std::vector<uint8_t> alpha;
    std::string why;
    const bool read = readPng(file, picture.pixels, picture.width, picture.height, alpha, why);
    std::fclose(file);
    if (!read) {
        error = path + ": " + why;
        return false;
    }
    // The alpha table may be shorter than the palette, and entries beyond its end are opaque, so
    // its length is tested before the lookup.
    const bool sixteenClear = alpha.size() > transparent && alpha[transparent] == 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t c = picture.at(x, y);
            // Indices below 16 pass whatever their alpha; the transparent one needs both the
            // caller's permission and alpha 0.
            if (c < 16 || (c == transparent && allowTransparent && sixteenClear)) continue;
            error = path + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has palette index " +
                    std::to_string(c) + ", outside the palette (0-15" +
                    (allowTransparent ? ", or 16 with alpha 0 for transparent)" : ")");
            return false;
        }
    out = std::move(picture);
    return true;
}

bool writePicturePng(const std::string& path, const Picture& picture, int scale) {
    // Starts out transparent because paste skips transparent pixels, which therefore keep that
    // index and show in its marker colour.
    Picture big(picture.width * scale, picture.height * scale, transparent);
    big.paste(picture, 0, 0, scale);
    // Transparent shows as magenta, which no game colour is.
    uint8_t palette[256 * 3] = {};
    for (size_t i = 0; i < rebus::startupPalette.size(); ++i) palette[i] = rebus::startupPalette[i];
    palette[3 * transparent] = palette[3 * transparent + 2] = 63;
    return host::writeIndexedPng(path, big.width, big.height, big.pixels.data(), palette);
}

// Runs carry on across row ends, as if the rows were one long line. A count is one byte, so a 49 x
// 49 tile of a single colour, 2401 pixels, takes nine runs of 255 and one of 106. The height is
// not stored, so decodeRuns has to be told it.
toolkit::RunImage encodeRuns(const Picture& picture, int x, int y, int w, int h) {
    toolkit::RunImage image;
    image.width = static_cast<uint16_t>(w);
    for (int row = y + h - 1; row >= y; --row)
        for (int col = x; col < x + w; ++col) {
            const uint8_t c = picture.at(col, row);
            auto& runs = image.runs;
            if (!runs.empty() && runs[runs.size() - 2] == c && runs.back() < 255) {
                ++runs.back();
            } else {
                runs.push_back(c);
                runs.push_back(1);
            }
        }
    return image;
}

// Pixels the runs do not reach keep the background, and runs beyond the height are ignored. In a
// 49 x 49 picture, pixel 50 is column 1 of the second row from the bottom, y = 47.
Picture decodeRuns(const toolkit::RunImage& image, int height, uint8_t background) {
    Picture out(image.width, height, background);
    // A width of 0 would divide by zero below.
    if (image.width == 0) return out;
    long pixel = 0;
    for (size_t r = 0; r + 1 < image.runs.size(); r += 2)
        for (int n = 0; n < image.runs[r + 1]; ++n, ++pixel) {
            const long row = pixel / image.width;
            if (row >= height) return out;
            out.set(static_cast<int>(pixel % image.width), height - 1 - static_cast<int>(row), image.runs[r] & 0x0F);
        }
    return out;
}

}  // namespace rebusbuild
