// flagart ROOT: draws the saver's "IMAGE" (four waving pictures, each with
// its mask) and its icon, and writes
//   ROOT/assets/flagora/IMAGE.bmp, ICON.bmp    the bitmap files
//   ROOT/assets/flagora/preview_3x.png          the four pictures masked over
//                                               a teal ground, at 3x
//   ROOT/assets/flagora/image_3x.png, icon_4x.png
//   ROOT/flagora/Art.cpp                         the bitmap files as byte arrays

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/PngWriter.h"
#include "platform/win/Dib.h"
#include "tools/flagart/FlagPainter.h"

namespace {

// The PNG writer is given six-bit colour levels, so 255 becomes 63. Only the 16 standard colours
// are filled in; the other entries stay black.
std::vector<uint8_t> palette6() {
    std::vector<uint8_t> p(256 * 3, 0);
    for (int i = 0; i < 16; ++i) {
        for (int c = 0; c < 3; ++c) p[static_cast<size_t>(i * 3 + c)] = win::standardPalette[i][c] >> 2;
    }
    return p;
}

// Enlarges by repeating pixels: at scale 3, output columns 0 to 2 all read source column 0.
// Nothing is blended, so each value remains a palette index.
bool writeScaledPng(const std::string& path, const win::Bitmap& b, int scale) {
    std::vector<uint8_t> big(static_cast<size_t>(b.width * scale) * static_cast<size_t>(b.height * scale));
    for (int y = 0; y < b.height * scale; ++y) {
        for (int x = 0; x < b.width * scale; ++x) {
            big[static_cast<size_t>(y) * static_cast<size_t>(b.width * scale) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(b.at(x / scale, y / scale));
        }
    }
    const std::vector<uint8_t> pal = palette6();
    return host::writeIndexedPng(path, b.width * scale, b.height * scale, big.data(), pal.data());
}

// A stream that could not be opened fails the write too, so one test at the end covers both.
// Missing directories are not created.
bool writeFile(const std::string& path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

// Writes the bytes in decimal, 16 to a line, followed by a size constant named after the array.
// The longest piece, " 255,", takes 6 bytes with its terminator and fits the buffer.
void appendArray(std::string& out, const char* name, const std::vector<uint8_t>& data) {
    out += "const uint8_t " + std::string(name) + "[] = {";
    for (size_t i = 0; i < data.size(); ++i) {
        if (i % 16 == 0) out += "\n   ";
        char buf[8];
        std::snprintf(buf, sizeof buf, " %u,", data[i]);
        out += buf;
    }
    out += "\n};\nconst size_t " + std::string(name) + "Size = sizeof(" + name + ");\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: flagart ROOT\n");
        return 2;
    }
    const std::string root = argv[1];
    // Pictures fill the left 64 columns and their masks the right 64, one phase below the other,
    // so the same bitmap is passed as both targets.
    win::Bitmap image(128, 256);
    for (int k = 0; k < 4; ++k) flagart::paintFlag(image, 0, image, 64, 64 * k, k, 1.0);
    // Half scale gives a 32-pixel cell, with the mask beside it from column 32.
    win::Bitmap icon(64, 32);
    flagart::paintFlag(icon, 0, icon, 32, 0, 1, 0.5);

    // Each picture as the saver shows it: masked onto a ground.
    win::Bitmap preview(4 * 64 + 5 * 8, 64 + 16, win::clCyan);
    for (int k = 0; k < 4; ++k) {
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Cells are 72 apart, 64 of picture and 8 of gap. The last one starts at 8 + 3 *
                // 72 = 224 and ends 8 pixels before the right edge.
                const size_t at = static_cast<size_t>(8 + y) * static_cast<size_t>(preview.width) +
                                  static_cast<size_t>(8 + k * 72 + x);
                // The AND keeps the ground where the mask is white and blackens it under the flag;
                // the OR then adds the picture, which is black everywhere else.
                preview.bits[at] =
                    static_cast<uint8_t>((preview.bits[at] & image.at(64 + x, 64 * k + y)) | image.at(x, 64 * k + y));
            }
        }
    }
    const std::string assets = root + "/assets/flagora/";
    const std::vector<uint8_t> imageFile = win::encodeDib4(image), iconFile = win::encodeDib4(icon);
    bool ok = writeFile(assets + "IMAGE.bmp", imageFile) && writeFile(assets + "ICON.bmp", iconFile);
    // The call stands before `&& ok`, so the remaining files are still attempted after an earlier
    // failure.
    ok = writeScaledPng(assets + "preview_3x.png", preview, 3) && ok;
    ok = writeScaledPng(assets + "image_3x.png", image, 3) && ok;
    ok = writeScaledPng(assets + "icon_4x.png", icon, 4) && ok;
    // The arrays stay as written here: a formatter would only re-wrap them.
    std::string source =
        "// The saver's bitmap \"IMAGE\" and its icon as bitmap files, made by\n"
        "// tools/flagart (flagart ROOT); rebuild them there rather than editing.\n\n"
        "#include \"flagora/Flagora.h\"\n\nnamespace flagora {\n\n"
        "// clang-format off\n";
    // The same encoded bytes go into the bitmap files and the arrays, so the two cannot differ
    // within a run.
    appendArray(source, "imageDib", imageFile);
    appendArray(source, "iconDib", iconFile);
    source += "// clang-format on\n\n}  // namespace flagora\n";
    ok = writeFile(root + "/flagora/Art.cpp", std::vector<uint8_t>(source.begin(), source.end())) && ok;
    if (!ok) {
        std::fprintf(stderr, "flagart: could not write the files under %s\n", root.c_str());
        return 1;
    }
    return 0;
}
