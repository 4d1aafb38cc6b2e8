// The code page table both ways, and the UTF-8 it reads and writes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/text/Cp437.h"

namespace {

using namespace platform;

TEST(Cp437, EveryPrintableCodeSurvivesTheRoundTrip) {
    // Starts at 1, because 0 is what cp437ForUnicode answers for a character without a code.
    for (int code = 1; code < 256; ++code) {
        const char32_t u = unicodeForCp437(static_cast<uint8_t>(code));
        if (code < 0x20) continue;  // the pictures of the controls are never typed
        EXPECT_EQ(cp437ForUnicode(u), code) << "code " << code;
    }
    EXPECT_EQ(unicodeForCp437(0x01), U'\u263A');
    EXPECT_EQ(unicodeForCp437(0xDB), U'\u2588');
}

TEST(Cp437, TypedCharactersFindTheirCode) {
    // Two characters can share a code: U+00DF and U+03B2 both give 0xE1, though the table the
    // other way can name only one of them. A 0 means that there is no code, as for the euro sign,
    // newline and escape.
    const std::pair<char32_t, uint8_t> cases[] = {
        {U'a', 'a'},       {U'~', '~'},       {U'\u00E9', 0x82}, {U'\u00FC', 0x81}, {U'\u00C4', 0x8E},
        {U'\u00DF', 0xE1}, {U'\u03B2', 0xE1}, {U'\u00A3', 0x9C}, {U'\u00A0', 0xFF}, {U'\u00B5', 0xE6},
        {U'\u20AC', 0},    {U'\u00E3', 0},    {U'\n', 0},        {U'\u001B', 0},    {U'\u263A', 0x01},
    };
    for (const auto& [c, code] : cases) EXPECT_EQ(cp437ForUnicode(c), code) << static_cast<uint32_t>(c);
}

TEST(Cp437, DecodesOnlyWellFormedUtf8) {
    struct Case {
        std::string_view bytes;
        size_t length;
        char32_t c;
    };
    // The length is the number of bytes used, and 0 refuses the input. In the second row C3 A9
    // gives 3 * 64 + 0x29 = 0xE9 and a length of 2; the x after it is left for the next call.
    const Case cases[] = {
        {"A", 1, U'A'},
        {"\xC3\xA9x", 2, U'\u00E9'},
        {"\xE2\x82\xAC", 3, U'\u20AC'},
        {"\xF0\x9F\x98\x80", 4, U'\U0001F600'},
        {"", 0, 0},
        {"\xC3", 0, 0},  // cut short
        {"\xE2\x82", 0, 0},
        {"\xC3\x41", 0, 0},          // not a continuation byte
        {"\x80", 0, 0},              // stray continuation
        {"\xC0\xAF", 0, 0},          // overlong '/'
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\xFF", 0, 0},
    };
    for (const Case& c : cases) {
        char32_t out = 0;
        EXPECT_EQ(decodeUtf8(c.bytes, out), c.length) << testing::PrintToString(c.bytes);
        // After a refusal the value of out is not looked at, so nothing is promised about it.
        if (c.length != 0) {
            EXPECT_EQ(out, c.c);
        }
    }
}

TEST(Cp437, EveryCodeGoesOutAsUtf8ThatDecodesBack) {
    for (int code = 0; code < 256; ++code) {
        const char32_t u = unicodeForCp437(static_cast<uint8_t>(code));
        std::string bytes;
        appendUtf8(bytes, u);
        char32_t back = 0;
        // The length must equal the whole string, so appendUtf8 may add no byte beyond the one
        // character.
        ASSERT_EQ(decodeUtf8(bytes, back), bytes.size()) << "code " << code;
        EXPECT_EQ(back, u) << "code " << code;
    }
    std::string s;
    // One character for each length from one to four bytes, appended to the same string: 1 + 2 + 3
    // + 4 = 10 bytes, and what was there before stays.
    for (char32_t c : {U'A', U'\u00E9', U'\u2554', U'\U0001F600'}) appendUtf8(s, c);
    EXPECT_EQ(s, "A\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80");
}

}  // namespace
