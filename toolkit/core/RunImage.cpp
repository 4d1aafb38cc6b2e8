/*
 * Measures and draws pictures stored as colour runs, working upwards from the bottom row. The
 * member draw hands its data to drawRuns.
 */
#include "toolkit/core/RunImage.h"

#include "platform/video/Graphics.h"

namespace toolkit {

int RunImage::height() const {
    if (width == 0) return 0;
    long pixels = 0;
    for (size_t i = 1; i < runs.size(); i += 2) pixels += runs[i];
    // Rounds up: 25 pixels at width 10 give (25 + 9) / 10 = 3 rows.
    return static_cast<int>((pixels + width - 1) / width);
}

void RunImage::draw(int left, int bottom) const { drawRuns(runs.data(), runCount(), width, left, bottom); }

void drawRuns(const uint8_t* runs, uint16_t runCount, int width, int left, int bottom) {
    namespace gfx = platform::gfx;
    // A width of 0 would make every piece empty, and the inner loop would never end.
    if (width <= 0 || runs == nullptr) return;
    const int keep = gfx::getColour();
    int x = 0;
    int y = bottom;
    for (uint16_t r = 0; r < runCount; ++r) {
        gfx::setColour(runs[2 * r] & 0x0F);
        int length = runs[2 * r + 1];
        while (length > 0) {
            // Cuts the run at the right edge: with width 10, x 7 and length 5, three pixels fill
            // columns 7 to 9 and two start the row above.
            const int piece = length < width - x ? length : width - x;
            gfx::fillRect(left + x, y, left + x + piece - 1, y);
            length -= piece;
            x += piece;
            if (x == width) {
                x = 0;
                // Rows above the page cannot be seen: the rest would only be clipped.
                if (--y < 0) {
                    gfx::setColour(keep);
                    return;
                }
            }
        }
    }
    gfx::setColour(keep);
}

}  // namespace toolkit
