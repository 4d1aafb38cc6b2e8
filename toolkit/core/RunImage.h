#pragma once
// A picture stored as runs of one colour: the form of every tile, rebus
// chunk and about-box picture. Runs fill the bottom row from left to right,
// continue at the left end of the row above when they reach the right edge,
// and so on upwards; the height is not stored.

#include <cstdint>
#include <vector>

namespace toolkit {

struct RunImage {
    uint16_t width = 0;
    // Pairs of (palette index 0-15, length 0-255); a length of 0 draws nothing.
    std::vector<uint8_t> runs;

    uint16_t runCount() const { return static_cast<uint16_t>(runs.size() / 2); }
    // Whole rows the runs cover (a part row at the top counts as one).
    int height() const;
    // Draws on the active page with the lower-left corner at (left, bottom),
    // clipped as every drawing is. A picture of width 0 draws nothing.
    void draw(int left, int bottom) const;
};

// The same drawing for run data held elsewhere (2 x runCount bytes).
void drawRuns(const uint8_t* runs, uint16_t runCount, int width, int left, int bottom);

}  // namespace toolkit
