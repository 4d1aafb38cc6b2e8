// The pictures the game ships must decode with a standard GIF reader, have
// the sizes the renderer cuts from, and share one colour table, because the
// game loads the palette from whichever picture it shows.
#include "trekveld/art/ArtData.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One decoded picture: pixels holds a colour index per pixel, row after row, and a width of 0
// marks a failed decode.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    std::vector<GifColorType> colours;

    // There is no range check, so the tests assert the width before they read pixels. In a picture
    // 320 wide, at(2, 1) reads index 322.
    int at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A read cursor over bytes it does not own; pos stays at or below size because readMemory caps
// each read.
struct MemoryReader {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

// The read callback for giflib, which finds its cursor in UserData. With 10 bytes left and 16
// asked for it copies 10 and returns 10, and giflib takes the short count as a read error. A
// negative n copies nothing; cast to size_t it would turn into a huge count.
int readMemory(GifFileType* gif, GifByteType* out, int n) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    size_t left = reader->size - reader->pos;
    size_t count = n < 0 ? 0 : std::min(left, static_cast<size_t>(n));
    std::memcpy(out, reader->data + reader->pos, count);
    reader->pos += count;
    return static_cast<int>(count);
}

// Returns an empty picture (width 0) when giflib refuses the data.
Picture decode(const unsigned char* data, size_t size) {
    Picture picture;
    MemoryReader reader{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readMemory, &error);
    if (gif == nullptr) {
        return picture;
    }
    // Anything but a single image with a global colour table leaves the picture empty, so the
    // callers see a wrong size instead of half a result.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 && gif->SColorMap != nullptr) {
        const SavedImage& image = gif->SavedImages[0];
        picture.width = gif->SWidth;
        picture.height = gif->SHeight;
        picture.pixels.assign(image.RasterBits, image.RasterBits + static_cast<size_t>(picture.width) * picture.height);
        picture.colours.assign(gif->SColorMap->Colors, gif->SColorMap->Colors + gif->SColorMap->ColorCount);
    }
    // Closing frees the raster and the colour table, which is why both were copied into vectors
    // before this call.
    DGifCloseFile(gif, &error);
    return picture;
}

struct Shipped {
    const char* name;
    const unsigned char* data;
    size_t size;
    int width;
    int height;
};

// The first entry also serves as the reference that the other pictures' colour tables are compared
// with.
const std::array<Shipped, 3> kShipped{{
    {"tile sheet", kTileSheetGif, kTileSheetGifSize, 320, 176},
    {"hero sheet", kHeroSheetGif, kHeroSheetGifSize, 307, 34},
    {"screen frame", kScreenFrameGif, kScreenFrameGifSize, 320, 200},
}};

// A plain sum from 0 to 765, without weighting the channels. Only black gives 0 and only full
// white gives 765, so those two checks pin the exact colour.
int brightness(const GifColorType& c) { return c.Red + c.Green + c.Blue; }

bool sameColour(const GifColorType& a, const GifColorType& b) {
    return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
}

TEST(ArtData, EachPictureIsGif87aOfItsSizeWithAFullColourTable) {
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.name);
        // Stops the test before the signature check could read six bytes from a shorter array.
        ASSERT_GE(s.size, 6u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.data), 6), "GIF87a");
        Picture p = decode(s.data, s.size);
        EXPECT_EQ(p.width, s.width);
        EXPECT_EQ(p.height, s.height);
        EXPECT_EQ(p.colours.size(), 256u);
    }
}

TEST(ArtData, AllPicturesShareOneColourTable) {
    Picture first = decode(kShipped[0].data, kShipped[0].size);
    ASSERT_EQ(first.colours.size(), 256u);
    for (size_t k = 1; k < kShipped.size(); ++k) {
        SCOPED_TRACE(kShipped[k].name);
        Picture other = decode(kShipped[k].data, kShipped[k].size);
        // Both tables must have 256 entries before the loop indexes them, since the vectors do not
        // check the index.
        ASSERT_EQ(other.colours.size(), 256u);
        for (int i = 0; i < 256; ++i) {
            EXPECT_TRUE(sameColour(first.colours[i], other.colours[i])) << "index " << i;
        }
    }
}

// Reads the tile sheet alone; the test that all pictures share one table carries the result over
// to the others.
TEST(ArtData, DialogColoursKeepTheirMeaning) {
    Picture p = decode(kTileSheetGif, kTileSheetGifSize);
    ASSERT_EQ(p.colours.size(), 256u);
    const auto& c = p.colours;
    EXPECT_EQ(brightness(c[0]), 0);
    EXPECT_EQ(brightness(c[15]), 3 * 255);
    // highlight > face > shadow, with a visible step between them
    EXPECT_GT(brightness(c[16]), brightness(c[18]) + 60);
    EXPECT_GT(brightness(c[18]), brightness(c[23]) + 200);
    // titles and hot keys are yellow: strong red and green, little blue
    EXPECT_GT(c[14].Red, 200);
    EXPECT_GT(c[14].Green, 200);
    EXPECT_LT(c[14].Blue, 128);
    // the retry box: reddish face lighter than its shadow
    EXPECT_GT(c[12].Red, c[12].Blue + 80);
    EXPECT_GT(brightness(c[12]), brightness(c[4]) + 150);
}

// Images are 16 by 16 with a one-pixel gutter, so column n starts at 1 + 17 * n: column 9 at 154,
// column 17 at 290. The last image ends at 305 and the gutter at 306 closes the 307-pixel sheet.
// The rows start at 1 and 18, and the lower one ends at 33, the sheet's last line.
TEST(ArtData, EveryHeroImageIsDrawnWhereTheGameCutsIt) {
    Picture p = decode(kHeroSheetGif, kHeroSheetGifSize);
    ASSERT_EQ(p.width, 307);
    ASSERT_EQ(p.height, 34);
    struct Cell {
        int x;
        int top;
    };
    std::vector<Cell> cells;
    for (int x : {1, 18, 35, 52, 69, 86, 103, 120, 137, 171, 188, 205, 222, 239, 256, 273, 290}) {
        cells.push_back({x, 1});
    }
    for (int x : {1, 18, 35, 52, 69, 86, 103, 120, 137, 154, 171, 188, 205}) {
        cells.push_back({x, 18});
    }
    ASSERT_EQ(cells.size(), 30u);  // the upper row's slot at 154 is unused and stays empty
    for (const Cell& cell : cells) {
        int drawn = 0;
        for (int y = cell.top; y < cell.top + 16; ++y) {
            for (int x = cell.x; x < cell.x + 16; ++x) {
                // Index 0 counts as background, so a single pixel of another index is enough to
                // call the image drawn.
                drawn += p.at(x, y) != 0;
            }
        }
        EXPECT_GT(drawn, 0) << "image at " << cell.x << "," << cell.top;
    }
    // Nothing lies in the one-pixel gutters between images, so no cut picks
    // up a neighbour's pixels.
    for (int y = 0; y < 34; ++y) {
        for (int x = 0; x < 307; x += 17) {
            EXPECT_EQ(p.at(x, y), 0) << x << "," << y;
        }
    }
    // Rows 0 and 17 are the horizontal gutters, above the upper images and between the two rows.
    for (int x = 0; x < 307; ++x) {
        EXPECT_EQ(p.at(x, 0), 0);
        EXPECT_EQ(p.at(x, 17), 0);
    }
}

// The window spans 288 by 128 pixels, 18 by 8 cells of 16. The two border pixels checked
// afterwards touch its top left and bottom right corners diagonally, so a window that is shifted
// or too large fails as well.
TEST(ArtData, ScreenFrameLeavesTheViewWindowBlack) {
    Picture p = decode(kScreenFrameGif, kScreenFrameGifSize);
    ASSERT_EQ(p.width, 320);
    ASSERT_EQ(p.height, 200);
    int nonBlack = 0;
    for (int y = 16; y <= 143; ++y) {
        for (int x = 16; x <= 303; ++x) {
            nonBlack += p.at(x, y) != 0;
        }
    }
    EXPECT_EQ(nonBlack, 0);
    // and the border around it is drawn
    EXPECT_NE(p.at(15, 15), 0);
    EXPECT_NE(p.at(304, 144), 0);
}

TEST(ArtData, SwitchUpPictureDiffersFromItsDownPicture) {
    Picture p = decode(kTileSheetGif, kTileSheetGifSize);
    ASSERT_EQ(p.width, 320);
    for (int down : {30, 32}) {
        // The sheet has ten tiles to a row and the up picture follows its down picture. Tile 30 is
        // cut at (0, 48) and 31 at (16, 48); tile 32 at (32, 48) and 33 at (48, 48).
        int dx = 16 * (down % 10);
        int dy = 16 * (down / 10);
        int ux = 16 * ((down + 1) % 10);
        int uy = 16 * ((down + 1) / 10);
        int differing = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                differing += p.at(dx + x, dy + y) != p.at(ux + x, uy + y);
            }
        }
        // More than 10 of the 256 pixels must differ, so a stray pixel or two does not pass for a
        // second picture.
        EXPECT_GT(differing, 10) << "switch " << down;
    }
}

}  // namespace
