// Run with a library path on which SDL_ttf or fontconfig cannot be used
// (see CMakeLists.txt): the dialog font must then be the 8x16 console
// font, drawn and measured as such, and nothing may crash.

#include <gtest/gtest.h>

#include "platform/video/Graphics.h"
#include "platform/win/Bitmap.h"
#include "platform/win/DialogFont.h"
#include "platform/win/Gdi.h"

namespace win {
namespace {

TEST(DialogFont, WithoutItsLibrariesTheConsoleFontStandsIn) {
    for (const auto& [face, points] : {std::pair{"System", 10}, std::pair{"MS Sans Serif", 8}}) {
        const DialogFont& font = DialogFont::get(face, points);
        EXPECT_FALSE(font.proportional()) << face;
        EXPECT_EQ(font.height(), 16) << face;
        EXPECT_FLOAT_EQ(font.averageWidth(), 8.0F) << face;
        EXPECT_EQ(font.textWidth("Speed:"), 48) << face;

        Bitmap b(20, 18);
        DeviceContext dc;
        dc.selectBitmap(&b);
        font.draw(dc, 2, 1, "Ok", 9);
        int ink = 0;
        for (int i = 0; i < 2; ++i) {
            const uint8_t* rows = platform::gfx::glyph(16, static_cast<uint8_t>("Ok"[i]));
            ASSERT_NE(rows, nullptr);
            for (int r = 0; r < 16; ++r)
                for (int c = 0; c < 8; ++c) {
                    const bool set = (rows[r] & (0x80 >> c)) != 0;
                    ink += set ? 1 : 0;
                    ASSERT_EQ(b.at(2 + i * 8 + c, 1 + r), set ? 9 : 0) << face << " " << i << " " << c << "," << r;
                }
        }
        EXPECT_GT(ink, 20) << face;
    }
}

}  // namespace
}  // namespace win
