#pragma once
// A sunken, bevelled area that shows a list of text lines, scrolled by line
// and by column through its scroll bars. The lines are borrowed.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "toolkit/controls/Scroller.h"

namespace toolkit {

// [0]/[1] bevel pair, [2] text, [3] and [4] unused.
using TextScrollerColours = std::array<uint16_t, 5>;

class TextScroller : public Scroller {
public:
    // `margin` is the bevel's thickness and the inset of the text.
    TextScroller(const Rect& bounds, uint16_t background, const TextScrollerColours& colours,
                 std::span<const std::string> lines, ScrollBar* horizontal, ScrollBar* vertical, int margin,
                 int fontHeight);
    ~TextScroller() override;

    void setLimits() override;
    void draw() override;
    virtual void drawLines();

    std::span<const std::string> lines;
    TextScrollerColours colours{};
    int16_t margin = 2;
    int16_t fontHeight = 0;

private:
    int cellHeight() const;
    int columns() const;
    int rows() const;
};

}  // namespace toolkit
