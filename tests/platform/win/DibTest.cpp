/*
 * Checks the bitmap file decoder against files made by the project's own encoder. A small sample
 * picture is encoded, sometimes damaged or altered at fixed byte offsets, then decoded and
 * compared with the original. The offsets assume a 14-byte file header, a 40-byte info header and
 * the colour table at 54, so a change to the encoder's layout breaks these tests too.
 */
#include <gtest/gtest.h>

#include "platform/win/Dib.h"

namespace win {
namespace {

// The 15 pixels hold 0 to 14, all different, so a swapped row or column shows. Colour 15 is
// absent, which lets a later test recognise a remapped pixel. The odd width leaves half a byte
// over in each four-bit row.
Bitmap sample() {
    Bitmap b(5, 3);
    for (size_t i = 0; i < b.bits.size(); ++i) b.bits[i] = static_cast<uint8_t>(i % 16);
    return b;
}

TEST(Dib, RoundTripsFourBitPictures) {
    const Bitmap b = sample();
    const std::vector<uint8_t> file = encodeDib4(b);
    Bitmap out;
    std::string error;
    ASSERT_TRUE(decodeDib(file.data(), file.size(), out, error)) << error;
    EXPECT_EQ(out.width, 5);
    EXPECT_EQ(out.height, 3);
    EXPECT_EQ(out.bits, b.bits);
}

// Writes x low byte first, as the format stores its numbers; 2 becomes 02 00 00 00. The caller
// must make sure that four bytes exist at the offset.
void patch32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(x >> (8 * i));
}

// The name becomes part of the test's name, so it must be unique and alphanumeric. The plain
// function pointer takes only lambdas without captures.
struct BadCase {
    const char* name;
    void (*spoil)(std::vector<uint8_t>&);
};

class BadDib : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadDib, IsRefusedWithAReason) {
    std::vector<uint8_t> file = encodeDib4(sample());
    GetParam().spoil(file);
    Bitmap out;
    std::string error;
    EXPECT_FALSE(decodeDib(file.data(), file.size(), out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(out.width, 0) << "nothing half-made";
}

// HugeWidth overflows 32 bits once multiplied by four bits per pixel, and 17 colours is one more
// than four bits can index.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDib,
    ::testing::Values(BadCase{"Empty", [](std::vector<uint8_t>& v) { v.clear(); }},
                      BadCase{"NoSignature", [](std::vector<uint8_t>& v) { v[0] = 'X'; }},
                      BadCase{"CutPixels", [](std::vector<uint8_t>& v) { v.resize(v.size() - 1); }},
                      BadCase{"HugeWidth", [](std::vector<uint8_t>& v) { patch32(v, 18, 0x7FFFFFFF); }},
                      BadCase{"ZeroHeight", [](std::vector<uint8_t>& v) { patch32(v, 22, 0); }},
                      BadCase{"Compressed", [](std::vector<uint8_t>& v) { patch32(v, 30, 2); }},
                      BadCase{"TooManyColours", [](std::vector<uint8_t>& v) { patch32(v, 46, 17); }},
                      BadCase{"OffsetPastEnd", [](std::vector<uint8_t>& v) { patch32(v, 10, 0xFFFFFFF0); }},
                      BadCase{"HeaderPastEnd", [](std::vector<uint8_t>& v) { patch32(v, 14, 0x10000000); }},
                      BadCase{"OneBit", [](std::vector<uint8_t>& v) { v[28] = 1; }}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

TEST(Dib, TopDownAndForeignColoursMapToTheNearestStandardOne) {
    std::vector<uint8_t> file = encodeDib4(sample());
    // A negative height marks rows stored top first. The pixel bytes stay put, so the picture
    // reads upside down.
    patch32(file, 22, static_cast<uint32_t>(-3));  // top-down
    // Entry 1 becomes almost-white: it must read as 15.
    file[54 + 4] = 250;
    file[54 + 5] = 251;
    file[54 + 6] = 249;
    Bitmap out;
    std::string error;
    ASSERT_TRUE(decodeDib(file.data(), file.size(), out, error)) << error;
    const Bitmap b = sample();
    // Rows come in the other order now.
    EXPECT_EQ(out.at(0, 0), b.at(0, 2) == 1 ? 15 : b.at(0, 2));
    EXPECT_EQ(out.at(1, 2), b.at(1, 0) == 1 ? 15 : b.at(1, 0));
    // Pins the value outright: b.at(1, 0) is 1, the recoloured entry, so the conditional above
    // must have taken its 15 branch.
    EXPECT_EQ(out.at(1, 2), 15);
}

}  // namespace
}  // namespace win
