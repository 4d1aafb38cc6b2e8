/*
 * Writes PNG files with the host's two writers into the temp directory and reads them back with
 * libpng, so the pixels are checked as another reader sees them. Indexed pictures carry 6-bit
 * palette components that come out widened to 8 bits, RGB ones must come back byte for byte, and
 * arguments that cannot make a picture must be refused with false.
 */
#include "platform/host/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string tempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("pngwriter_") + name)).string();
}

// Reads a PNG back as RGB with libpng's simplified API.
bool readRgb(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Reading the header fills in image.format, so RGB is asked for after it and before
    // PNG_IMAGE_SIZE, which depends on the format.
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    // A stride of 0 means rows packed without gaps, the layout the tests compare against.
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

}  // namespace

TEST(PngWriter, IndexedPictureWidensSixBitColours) {
    std::vector<uint8_t> palette(256 * 3, 0);
    const uint8_t entries[4][3] = {{0, 0, 0}, {63, 63, 63}, {32, 1, 42}, {21 + 64, 0, 0}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) palette[static_cast<size_t>(i * 3 + k)] = entries[i][k];
    const uint8_t indices[6] = {0, 1, 2, 3, 1, 0};
    const std::string path = tempPath("indexed.png");
    ASSERT_TRUE(host::writeIndexedPng(path, 3, 2, indices, palette.data()));
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(readRgb(path, w, h, rgb));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // (v << 2) | (v >> 4): 63 -> 255, 32 -> 130, 1 -> 4, 42 -> 170, 21 -> 85 (6-bit, so 85 + 64 is 21).
    const std::vector<uint8_t> expected = {0, 0, 0, 255, 255, 255, 130, 4, 170, 85, 0, 0, 255, 255, 255, 0, 0, 0};
    EXPECT_EQ(rgb, expected);
    std::filesystem::remove(path);
}

TEST(PngWriter, RgbPictureRoundTrips) {
    std::vector<uint8_t> rgb;
    // The values wrap at 256 (24 * 11 = 264 gives 8) and neighbours differ, so swapped channels or
    // rows would show.
    for (int i = 0; i < 5 * 4 * 3; ++i) rgb.push_back(static_cast<uint8_t>(i * 11));
    const std::string path = tempPath("rgb.png");
    ASSERT_TRUE(host::writeRgbPng(path, 5, 4, rgb.data()));
    int w = 0, h = 0;
    std::vector<uint8_t> back;
    ASSERT_TRUE(readRgb(path, w, h, back));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(back, rgb);
    std::filesystem::remove(path);
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    const uint8_t px[3] = {1, 2, 3};
    std::vector<uint8_t> palette(768, 0);
    EXPECT_FALSE(host::writeRgbPng("/nonexistent-dir/x.png", 1, 1, px));
    EXPECT_FALSE(host::writeRgbPng(tempPath("empty.png"), 0, 1, px));
    EXPECT_FALSE(host::writeIndexedPng(tempPath("nopal.png"), 1, 1, px, nullptr));
    EXPECT_FALSE(host::writeIndexedPng(tempPath("nopix.png"), 1, 1, nullptr, palette.data()));
    // A refused picture must leave no file behind either.
    EXPECT_FALSE(std::filesystem::exists(tempPath("empty.png")));
}
