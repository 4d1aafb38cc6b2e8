/*
 * Tests gfx::showGif against files made on the spot with giflib. A GifPicture describes the
 * picture, encode turns it into bytes through appendBytes, and showGif draws those bytes on the
 * current page and loads the colours, which the tests read back with readPoint and palette.
 * showGif returns 0 for a file it can decode, even if the picture falls off the page, and 1 for
 * unusable data, in which case neither page nor palette may change.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include "tests/platform/video/VideoFixture.h"

namespace videotest {
namespace gfx = platform::gfx;

namespace {

struct GifPicture {
    int width = 4;
    int height = 3;
    std::vector<uint8_t> pixels;        // width * height, top row first
    std::vector<GifColorType> colours;  // power-of-two count
    bool interlace = false;
    // The colours go with the image instead of the screen; encode then writes no global table.
    bool localTable = false;
    bool gif89 = false;  // with a graphics control block
    int left = 0;
    int top = 0;
};

// giflib's write callback: UserData is the vector given to EGifOpen, and the count returned tells
// giflib how much was written, where anything short of n means failure.
int appendBytes(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

// Encodes with giflib, rows in the order the file wants them.
std::vector<uint8_t> encode(const GifPicture& picture) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendBytes, &error);
    if (!gif) return {};
    EGifSetGifVersion(gif, picture.gif89);
    // giflib gives back null for a count that is not a power of two; ok is then false from the
    // start and encode ends with an empty vector.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(picture.colours.size()), picture.colours.data());
    bool ok = map && EGifPutScreenDesc(gif, picture.left + picture.width, picture.top + picture.height, 8, 0,
                                       picture.localTable ? nullptr : map) == GIF_OK;
    if (ok && picture.gif89) {
        const GifByteType control[4] = {0, 0, 0, 0};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, picture.left, picture.top, picture.width, picture.height, picture.interlace,
                                picture.localTable ? map : nullptr) == GIF_OK;
    std::vector<int> order;
    if (picture.interlace) {
        // The four passes as first row and step; 11 rows come out as 0, 8, 4, 2, 6, 10, 1, 3, 5,
        // 7, 9.
        for (auto [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
            for (int r = start; r < picture.height; r += step) order.push_back(r);
    } else {
        for (int r = 0; r < picture.height; ++r) order.push_back(r);
    }
    for (int r : order) {
        std::vector<GifPixelType> row(picture.pixels.begin() + r * picture.width,
                                      picture.pixels.begin() + (r + 1) * picture.width);
        ok = ok && EGifPutLine(gif, row.data(), picture.width) == GIF_OK;
    }
    // Closing writes the trailer, so bytes is complete only from here on; it also runs after a
    // failed step, to release the encoder.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return ok ? bytes : std::vector<uint8_t>{};
}

class Gif : public VideoFixture {
protected:
    void SetUp() override { enter(platform::modeVga256); }
    std::vector<uint8_t> palette() { return std::vector<uint8_t>(video().palette(), video().palette() + 768); }
};

GifPicture smallPicture() {
    GifPicture picture;
    picture.pixels = {1, 2, 3, 0, 3, 2, 1, 0, 0, 1, 2, 3};
    picture.colours = {{0, 0, 0}, {255, 0, 0}, {4, 8, 12}, {3, 130, 255}};
    return picture;
}

}  // namespace

TEST_F(Gif, DrawsTheFirstImageAndLoadsItsColours) {
    for (bool gif89 : {false, true}) {
        for (bool local : {false, true}) {
            SCOPED_TRACE(testing::Message() << "89a " << gif89 << " local table " << local);
            enter(platform::modeVga256);
            GifPicture picture = smallPicture();
            picture.gif89 = gif89;
            picture.localTable = local;
            const std::vector<uint8_t> data = encode(picture);
            ASSERT_FALSE(data.empty());
            EXPECT_EQ(std::string(data.begin(), data.begin() + 6), gif89 ? "GIF89a" : "GIF87a");
            const std::vector<uint8_t> before = palette();
            gfx::setPage(2);
            ASSERT_EQ(gfx::showGif(data.data(), data.size(), 10, 20), 0);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(gfx::readPoint(10 + c, 20 + r), picture.pixels[static_cast<size_t>(r * 4 + c)]);
            EXPECT_EQ(gfx::readPoint(14, 20), 0);
            std::vector<uint8_t> expected = before;
            // Eight-bit components lose their low two bits: 255 becomes 63, 130 becomes 32, 4, 8
            // and 12 become 1, 2 and 3, and 3 becomes 0.
            const uint8_t loaded[12] = {0, 0, 0, 63, 0, 0, 1, 2, 3, 0, 32, 63};
            std::copy(loaded, loaded + 12, expected.begin());
            EXPECT_EQ(palette(), expected);  // entries past the table untouched
        }
    }
}

TEST_F(Gif, InterlacedRowsLandInPlace) {
    // Every pixel has its own value, r * 3 + c from 0 to 32, so a row put in the wrong place shows
    // up; 64 is the next power of two that holds these 33 values.
    GifPicture picture;
    picture.width = 3;
    picture.height = 11;  // every pass has rows, the last one short
    for (int r = 0; r < picture.height; ++r)
        for (int c = 0; c < picture.width; ++c) picture.pixels.push_back(static_cast<uint8_t>(r * 3 + c));
    for (int i = 0; i < 64; ++i) picture.colours.push_back({static_cast<uint8_t>(i * 4), 0, 0});
    picture.interlace = true;
    const std::vector<uint8_t> data = encode(picture);
    ASSERT_EQ(gfx::showGif(data.data(), data.size(), 0, 0), 0);
    for (int r = 0; r < picture.height; ++r)
        for (int c = 0; c < picture.width; ++c) EXPECT_EQ(gfx::readPoint(c, r), r * 3 + c) << r << "," << c;
}

TEST_F(Gif, ImageOffsetAddsToThePlaceAndThePageClips) {
    GifPicture picture = smallPicture();
    picture.left = 5;
    picture.top = 2;
    const std::vector<uint8_t> data = encode(picture);
    ASSERT_EQ(gfx::showGif(data.data(), data.size(), 313, 196), 0);
    // Image at (318, 198): two columns and two rows fit.
    EXPECT_EQ(gfx::readPoint(318, 198), 1);
    EXPECT_EQ(gfx::readPoint(319, 198), 2);
    EXPECT_EQ(gfx::readPoint(318, 199), 3);
    EXPECT_EQ(gfx::readPoint(319, 199), 2);
    // Wholly off the page: fine, nothing drawn, colours still loaded.
    EXPECT_EQ(gfx::showGif(data.data(), data.size(), 400, -50), 0);

    // In the 16-colour mode the pixels keep their low four bits.
    enter(platform::modeVga16);
    picture = smallPicture();
    picture.pixels[0] = 0x17;
    // Index 0x17 is 23, so the table must grow past its four entries, and 32 is the next power of
    // two. The low four bits of 0x17 are 7, the value expected below.
    picture.colours.resize(32, {9, 9, 9});
    const std::vector<uint8_t> wide = encode(picture);
    ASSERT_EQ(gfx::showGif(wide.data(), wide.size(), 0, 0), 0);
    EXPECT_EQ(gfx::readPoint(0, 0), 7);
}

TEST_F(Gif, BrokenDataDrawsNothingAndKeepsThePalette) {
    GifPicture picture;
    picture.width = 40;
    picture.height = 30;
    // The values change from pixel to pixel and shift by row, so the pixel data stays long enough
    // to be cut in the middle.
    for (int i = 0; i < 40 * 30; ++i) picture.pixels.push_back(static_cast<uint8_t>((i * 37 + i / 40) % 16));
    for (int i = 0; i < 16; ++i) picture.colours.push_back({static_cast<uint8_t>(i * 16), 200, 7});
    const std::vector<uint8_t> good = encode(picture);
    ASSERT_GT(good.size(), 100u);
    const std::vector<uint8_t> palBefore = palette();
    const std::vector<uint8_t> pageBefore = pageCopy(0);

    // Header and screen descriptor take 13 bytes and the 16 colours 48, so the image descriptor
    // starts at 61 and its 10 bytes end at 71; the offsets below are built from these.
    std::vector<std::vector<uint8_t>> broken;
    // Cut inside the header, the colour table, the image descriptor and the pixel data.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{8}, size_t{13}, size_t{30}, size_t{13 + 48 + 5}, good.size() / 2,
                       good.size() - 20}) {
        broken.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    }
    broken.push_back(std::vector<uint8_t>(200, 0xA7));  // garbage
    std::vector<uint8_t> header89(good);
    for (size_t i = 13 + 48 + 10; i < header89.size(); ++i) header89[i] = static_cast<uint8_t>(i * 101);
    broken.push_back(header89);  // a header, then garbage
    std::vector<uint8_t> noImage(good.begin(), good.begin() + 13 + 48);
    noImage.push_back(0x3B);  // the trailer straight away
    broken.push_back(noImage);

    // The copies were taken before any call, so a decoder that drew rows or loaded colours before
    // reaching the broken spot would fail here.
    for (size_t i = 0; i < broken.size(); ++i) {
        EXPECT_EQ(gfx::showGif(broken[i].data(), broken[i].size(), 0, 0), 1) << "case " << i;
        EXPECT_EQ(palette(), palBefore) << "case " << i;
        EXPECT_EQ(pageCopy(0), pageBefore) << "case " << i;
    }
    EXPECT_EQ(gfx::showGif(nullptr, 10, 0, 0), 1);

    // And the intact file does show.
    EXPECT_EQ(gfx::showGif(good.data(), good.size(), 0, 0), 0);
    EXPECT_NE(palette(), palBefore);
}

}  // namespace videotest
