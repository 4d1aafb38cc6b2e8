/*
 * Converts between BMP file images and bitmaps of one palette index per byte. decodeDib checks the
 * headers, maps the file's colour table to the standard palette once, then translates the pixels
 * through that map. encodeDib4 writes such an image back, and since the palette's colours all
 * differ, decoding it gives the same indices.
 */
#include "platform/win/Dib.h"

#include <limits>

namespace win {

const uint8_t standardPalette[16][3] = {
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
    {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};

namespace {

// Bounds the sizes before any arithmetic on them: rawHeight can be negated, and at most 8192 *
// 8192 = 67108864 pixel bytes are involved.
constexpr int maxSide = 8192;

// Built from single bytes, so p needs no alignment; the top byte is widened first because shifting
// it as an int could reach the sign bit.
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The smallest squared distance wins, and the strict comparison gives a tie to the lower index:
// (64, 0, 0) is 4096 from both entry 0 and entry 4, so it becomes 0.
uint8_t nearest(int r, int g, int b) {
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 0; i < 16; ++i) {
        const long dr = r - standardPalette[i][0], dg = g - standardPalette[i][1], db = b - standardPalette[i][2];
        const long d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

}  // namespace

bool decodeDib(const uint8_t* data, size_t size, Bitmap& out, std::string& error) {
    if (data == nullptr || size < 14 + 40) {
        error = "bitmap too short for its headers";
        return false;
    }
    if (data[0] != 'B' || data[1] != 'M') {
        error = "not a bitmap (no BM signature)";
        return false;
    }
    const uint32_t bitsOffset = le32(data + 10);
    const uint32_t headerSize = le32(data + 14);
    // size is at least 54 here, so the subtraction cannot wrap.
    if (headerSize < 40 || headerSize > size - 14) {
        error = "bad bitmap header size";
        return false;
    }
    const int32_t width = static_cast<int32_t>(le32(data + 18));
    const int32_t rawHeight = static_cast<int32_t>(le32(data + 22));
    const uint16_t planes = le16(data + 26);
    const uint16_t bpp = le16(data + 28);
    const uint32_t compression = le32(data + 30);
    uint32_t colours = le32(data + 46);
    if (planes != 1 || (bpp != 4 && bpp != 8) || compression != 0) {
        error = "only uncompressed 4- and 8-bit bitmaps are supported";
        return false;
    }
    if (width <= 0 || width > maxSide || rawHeight == 0 || rawHeight < -maxSide || rawHeight > maxSide) {
        error = "bitmap size out of range";
        return false;
    }
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    const uint32_t maxColours = 1u << bpp;
    // Zero stands for a full table: 16 or 256 entries.
    if (colours == 0) colours = maxColours;
    if (colours > maxColours) {
        error = "bitmap colour table too large";
        return false;
    }
    const size_t tableAt = 14 + static_cast<size_t>(headerSize);
    if (tableAt + size_t{colours} * 4 > size) {
        error = "bitmap colour table cut short";
        return false;
    }
    uint8_t map[256] = {};
    for (uint32_t i = 0; i < colours; ++i) {
        const uint8_t* e = data + tableAt + size_t{i} * 4;  // blue, green, red, reserved
        map[i] = nearest(e[2], e[1], e[0]);
    }
    // Rows are padded to 4 bytes: 9 pixels of 4 bits are 36 bits, (36 + 31) / 32 = 2 words, 8
    // bytes.
    const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    if (bitsOffset > size || stride * static_cast<size_t>(height) > size - bitsOffset) {
        error = "bitmap pixels cut short";
        return false;
    }
    Bitmap result(width, height);
    for (int row = 0; row < height; ++row) {
        // With a positive height the file starts with the bottom row: of 10 rows, row 0 goes to y
        // 9.
        const int y = topDown ? row : height - 1 - row;
        const uint8_t* in = data + bitsOffset + static_cast<size_t>(row) * stride;
        uint8_t* dst = result.bits.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            // The left pixel of a 4-bit pair is the high half: 0x3A holds 3, then 10.
            const unsigned v = bpp == 8 ? in[x] : (x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 0x0F);
            // A pixel value beyond the colour table becomes index 0.
            dst[x] = v < colours ? map[v] : 0;
        }
    }
    // Assigned only here, so a failed call leaves out as it was.
    out = std::move(result);
    return true;
}

std::vector<uint8_t> encodeDib4(const Bitmap& bitmap) {
    const size_t stride = ((static_cast<size_t>(bitmap.width) * 4 + 31) / 32) * 4;
    const uint32_t bitsOffset = 14 + 40 + 16 * 4;
    std::vector<uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    put32(v, static_cast<uint32_t>(bitsOffset + stride * static_cast<size_t>(bitmap.height)));
    put32(v, 0);
    put32(v, bitsOffset);
    put32(v, 40);
    put32(v, static_cast<uint32_t>(bitmap.width));
    put32(v, static_cast<uint32_t>(bitmap.height));
    put16(v, 1);
    put16(v, 4);
    put32(v, 0);
    put32(v, static_cast<uint32_t>(stride * static_cast<size_t>(bitmap.height)));
    put32(v, 3780);  // 96 dpi
    put32(v, 3780);
    put32(v, 16);
    put32(v, 16);
    for (const auto& c : standardPalette) {
        v.push_back(c[2]);
        v.push_back(c[1]);
        v.push_back(c[0]);
        v.push_back(0);
    }
    for (int y = bitmap.height - 1; y >= 0; --y) {
        // Starting from zeros lets two pixels be ORed into one byte and leaves the padding at
        // zero.
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < bitmap.width; ++x) {
            const uint8_t idx = static_cast<uint8_t>(bitmap.at(x, y) & 0x0F);
            row[static_cast<size_t>(x / 2)] |= x % 2 == 0 ? static_cast<uint8_t>(idx << 4) : idx;
        }
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

}  // namespace win
