#include <gtest/gtest.h>

#include <string>

#include "tests/platform/video/VideoFixture.h"

namespace videotest {
namespace gfx = platform::gfx;

namespace {

class Text : public VideoFixture {
protected:
    // True when the page shows glyph `code` of the current font with its
    // cell's top-left at (left, top), and nothing else is lit in the cell.
    bool showsGlyph(uint8_t code, int left, int top) {
        const int h = gfx::fontHeight();
        const uint8_t* rows = gfx::glyph(h, code);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < 8; ++c) {
                const bool set = rows[r] & (0x80 >> c);
                if ((gfx::readPoint(left + c, top + r) != 0) != set) return false;
            }
        return true;
    }
};

}  // namespace

TEST_F(Text, JustificationPlacesTheCellAroundThePosition) {
    struct Case {
        int font, h, v;
        const char* s;
        int left, top;  // expected cell of the first character
    };
    // The anchor is (100, 50) each time.
    const Case cases[] = {
        {8, -1, -1, "AB", 100, 43},  // left, bottom row on y
        {14, 0, 0, "AB", 92, 43},    // centred both ways
        {16, 1, 1, "ABC", 77, 50},   // right edge on x, top row on y
        {16, -1, 0, "A", 100, 42},  {14, 1, -1, "A", 93, 37}, {8, 0, 1, "ABC", 88, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "font " << c.font << " justify " << c.h << "," << c.v);
        gfx::setColour(0);
        gfx::fillRect(0, 0, 200, 100);
        gfx::setColour(14);
        gfx::setFont(c.font);
        gfx::setJustify(c.h, c.v);
        gfx::moveTo(100, 50);
        gfx::text(c.s);
        for (size_t i = 0; c.s[i]; ++i)
            EXPECT_TRUE(showsGlyph(static_cast<uint8_t>(c.s[i]), c.left + 8 * static_cast<int>(i), c.top)) << i;
        // Only a left-justified string moves the position, to just after it.
        EXPECT_EQ(gfx::posX(), c.h < 0 ? 100 + 8 * static_cast<int>(std::string(c.s).size()) : 100);
        EXPECT_EQ(gfx::posY(), 50);
    }
}

TEST_F(Text, GlyphsAreDrawnOnlyWhereTheirBitsAreSetAndClipped) {
    scribble();
    const std::vector<uint8_t> before = pageCopy(0);
    gfx::setFont(16);
    gfx::setColour(5);
    gfx::setJustify(-1, 1);
    gfx::setClip(0, 0, 99, 479);  // cuts the cell of 'W' in half
    gfx::moveTo(96, 200);
    gfx::text("W");
    const uint8_t* rows = gfx::glyph(16, 'W');
    const std::vector<uint8_t> after = pageCopy(0);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 8; ++c) {
            const size_t i = static_cast<size_t>(200 + r) * 640 + static_cast<size_t>(96 + c);
            const bool drawn = c < 4 && (rows[r] & (0x80 >> c));
            EXPECT_EQ(after[i], drawn ? 5 : before[i]) << r << "," << c;
        }
}

TEST_F(Text, ModeFontsAndFontSelection) {
    EXPECT_EQ(gfx::fontHeight(), 16);
    gfx::setFont(14);
    EXPECT_EQ(gfx::charHeight(), 14);
    gfx::setFont(12);  // no such font: unchanged
    EXPECT_EQ(gfx::fontHeight(), 14);
    enter(platform::modeVga256);
    EXPECT_EQ(gfx::fontHeight(), 8);
    EXPECT_EQ(gfx::glyph(12, 'A'), nullptr);
}

TEST_F(Text, EveryCodeHasAPictureExceptTheBlanks) {
    for (int h : {8, 14, 16}) {
        for (int code = 0; code < 256; ++code) {
            const uint8_t* rows = gfx::glyph(h, static_cast<uint8_t>(code));
            int bits = 0;
            for (int r = 0; r < h; ++r) bits |= rows[r];
            const bool blank = code == 0 || code == 32 || code == 255;
            EXPECT_EQ(bits == 0, blank) << "height " << h << " code " << code;
        }
    }
}

TEST_F(Text, GlyphSpotChecks) {
    // 'A' of the 8-row font, and its peak and cross bar in the 16-row font.
    const uint8_t a8[8] = {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00};
    for (int r = 0; r < 8; ++r) EXPECT_EQ(gfx::glyph(8, 'A')[r], a8[r]) << r;
    EXPECT_EQ(gfx::glyph(16, 'A')[2], 0x10);
    EXPECT_EQ(gfx::glyph(16, 'A')[7], 0xFE);

    for (int h : {8, 14, 16}) {
        SCOPED_TRACE(testing::Message() << "height " << h);
        const uint8_t* horizontal = gfx::glyph(h, 0xC4);
        const uint8_t* vertical = gfx::glyph(h, 0xB3);
        int fullRows = 0;
        for (int r = 0; r < h; ++r) {
            EXPECT_TRUE(horizontal[r] == 0 || horizontal[r] == 0xFF) << r;
            fullRows += horizontal[r] == 0xFF;
            // The vertical bar runs through every row, so boxes join up.
            EXPECT_EQ(vertical[r], 0x18) << r;
        }
        EXPECT_EQ(fullRows, 1);

        // é and à are e and a with a mark above: same lower rows, more on top.
        for (auto [accented, plain] : {std::pair<int, char>{130, 'e'}, std::pair<int, char>{133, 'a'}}) {
            const uint8_t* acc = gfx::glyph(h, static_cast<uint8_t>(accented));
            const uint8_t* base = gfx::glyph(h, static_cast<uint8_t>(plain));
            int firstBase = 0;
            while (firstBase < h && !base[firstBase]) ++firstBase;
            for (int r = firstBase; r < h; ++r) EXPECT_EQ(acc[r], base[r]) << accented << " row " << r;
            int above = 0;
            for (int r = 0; r < firstBase; ++r) above |= acc[r];
            EXPECT_NE(above, 0) << accented;
        }

        // The check mark: the long stroke starts at the top right, the
        // short one comes down from the left, and they meet low in the middle.
        const uint8_t* check = gfx::glyph(h, 0xFB);
        int top = 0, bottom = h - 1;
        while (!check[top]) ++top;
        while (!check[bottom]) --bottom;
        EXPECT_EQ(check[top] & 0xE0, 0) << "top row stays right";
        EXPECT_EQ(check[bottom] & 0x07, 0) << "bottom row stays off the right edge";
        bool shortStroke = false;
        for (int r = top + 1; r < bottom; ++r) shortStroke = shortStroke || (check[r] & 0xC0);
        EXPECT_TRUE(shortStroke);

        // The scroll arrows 30 and 31 are each other upside down.
        const uint8_t* up = gfx::glyph(h, 30);
        const uint8_t* down = gfx::glyph(h, 31);
        std::vector<uint8_t> upRows, downRows;
        for (int r = 0; r < h; ++r) {
            if (up[r]) upRows.push_back(up[r]);
            if (down[h - 1 - r]) downRows.push_back(down[h - 1 - r]);
        }
        EXPECT_EQ(upRows, downRows);
    }
}

}  // namespace videotest
