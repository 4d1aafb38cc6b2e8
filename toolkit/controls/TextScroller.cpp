/*
 * Paints the part of a line list that delta selects. setLimits turns the view's size and the text
 * into the largest delta and passes it to the bars; when a bar moves, the base class updates delta
 * and repaints. draw paints the bevel, then drawLines builds each line on page 1 and copies it to
 * page 0.
 */
#include "toolkit/controls/TextScroller.h"

#include <algorithm>
#include <string_view>

#include "platform/video/Graphics.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/Screen.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

constexpr int charWidth = 8;

}  // namespace

TextScroller::TextScroller(const Rect& bounds, uint16_t background, const TextScrollerColours& scrollerColours,
                           std::span<const std::string> shownLines, ScrollBar* horizontal, ScrollBar* vertical,
                           int marginPixels, int font)
    : Scroller(bounds, horizontal, vertical, background),
      lines(shownLines),
      colours(scrollerColours),
      margin(static_cast<int16_t>(marginPixels)),
      fontHeight(static_cast<int16_t>(font)) {
    setName("TextScroller");
    growMode.growX = 1;
    growMode.growY = 1;
    // Reads lines, margin and fontHeight, so they must be set by now; inside a constructor the
    // call reaches this class's version, not a subclass's.
    setLimits();
}

TextScroller::~TextScroller() = default;

int TextScroller::cellHeight() const { return fontHeight != 0 ? fontHeight : Screen::lineHeight(); }

// Whole columns only: a width of 200 with margin 2 leaves 196 pixels, so 24 columns. The lower
// bound covers a view narrower than its margins.
int TextScroller::columns() const { return std::max((extent.x - 2 * margin) / charWidth, 0); }

int TextScroller::rows() const { return std::max((extent.y - 2 * margin) / cellHeight(), 0); }

void TextScroller::setLimits() {
    const int c = columns();
    const int r = rows();
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, static_cast<int>(l.size()));
    // 100 lines in 20 rows give a limit.y of 80, which puts the last line in the bottom row; text
    // that fits gives 0.
    limit = Point(std::max(widest - c, 0), std::max(static_cast<int>(lines.size()) - r, 0));
    if (verticalBar != nullptr) {
        verticalBar->setMax(limit.y);
        verticalBar->setSteps(1, r);
    }
    if (horizontalBar != nullptr) {
        horizontalBar->setMax(limit.x);
        horizontalBar->setSteps(1, c);
    }
}

void TextScroller::draw() {
    if (fontHeight != 0) setFont(fontHeight);
    hidePointer();
    setClip();
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    drawBevel(colours[0], colours[1], bevelSunken, at.x, at.y, at.x + extent.x, at.y + extent.y, margin);
    drawLines();
    drawNeeded = false;
    gfx::setColour(savedColour);
    if (fontHeight != 0) setFont(Screen::lineHeight());
    showPointer();
}

void TextScroller::drawLines() {
    const int h = cellHeight();
    const int w = extent.x - 2 * margin;
    const int c = columns();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    const int left = at.x + margin;
    // Keeps the left edge's offset within 8 pixels, so source and target columns agree modulo 8.
    // The second modulo handles negative positions: left 19 and left -5 both give 3.
    const int x0 = ((left % 8) + 8) % 8;
    size_t i = static_cast<size_t>(std::max<int>(delta.y, 0));
    int baseline = at.y + margin + h;
    while (baseline < clip.a.y) {
        ++i;
        baseline += h;
    }
    // baseline is the lower edge of a line's cell, so a line that would reach into the bottom
    // margin is left out whole.
    const int lastBaseline = std::min(at.y + extent.y - margin, clip.b.y - margin);
    for (; baseline <= lastBaseline && i < lines.size(); ++i, baseline += h) {
        std::string_view line(lines[i]);
        gfx::setPage(1);
        gfx::resetClip();
        gfx::setColour(colour);
        gfx::fillRect(x0, 0, x0 + w, h);
        gfx::setColour(colours[2]);
        // Centred lines ignore delta.x and stay put while the others scroll sideways.
        if (!line.empty() && line.front() == centringMark) {
            line.remove_prefix(1);
            gfx::setJustify(0, -1);
            gfx::moveTo(x0 + w / 2, h);
        } else {
            // Capped at the line's length, because remove_prefix past the end is undefined; a
            // short line scrolled out of view becomes blank.
            const size_t from = std::min(line.size(), static_cast<size_t>(std::max<int>(delta.x, 0)));
            line.remove_prefix(from);
            gfx::setJustify(-1, -1);
            gfx::moveTo(x0, h);
        }
        gfx::text(line.substr(0, static_cast<size_t>(c)));
        gfx::setJustify(-1, -1);
        copyRect(*this, x0, 0, x0 + w, h, left, baseline - h, 1, 0);
        gfx::setPage(0);
    }
}

}  // namespace toolkit
