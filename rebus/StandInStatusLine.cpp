/*
 * Paints a bar with one centred line of text. A change of context through setContext repaints it,
 * and draw asks the application for that context's hint each time, so no text is stored here.
 */
#include "rebus/StandInStatusLine.h"

#include <string_view>

#include "platform/video/Graphics.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/ProgramViews.h"

namespace gfx = platform::gfx;

namespace rebus {

namespace {

constexpr int bevelThickness = 2;
constexpr int textBaseline = 22;
constexpr int charWidth = 8;

}  // namespace

StandInStatusLine::StandInStatusLine(const toolkit::Rect& bounds, uint16_t background,
                                     const std::array<uint16_t, 4>& colours)
    : HintLine(bounds, background), colours_(colours) {
    setName("StatusLine");
}

void StandInStatusLine::setContext(uint16_t context) {
    // An unchanged context returns early, so repeated calls cost no repaint and leave the paint
    // count alone.
    if (context == helpCtx) return;
    helpCtx = context;
    drawView();
}

void StandInStatusLine::draw() {
    ++paints_;
    const std::string_view hint =
        toolkit::theApplication != nullptr ? toolkit::theApplication->hintText(helpCtx) : std::string_view();
    const int savedColour = gfx::getColour();
    setClip();
    toolkit::hidePointer();
    const toolkit::Point p = owner != nullptr ? owner->makeGlobal(origin) : origin;
    gfx::setColour(colour);
    gfx::fillRect(p.x, p.y, p.x + extent.x, p.y + extent.y);
    toolkit::drawBevel(colours_[0], colours_[1], toolkit::bevelRaised, p.x, p.y, p.x + extent.x, p.y + extent.y,
                       bevelThickness);
    gfx::setColour(colours_[2]);
    gfx::setJustify(-1, -1);
    // At 8 pixels a character, 20 characters in an extent of 640 start (640 - 160) / 2 = 240 in; a
    // hint wider than the bar gets a negative offset and starts left of it.
    gfx::moveTo(p.x + ((extent.x - static_cast<int>(hint.size()) * charWidth) >> 1), p.y + textBaseline);
    gfx::text(hint);
    gfx::setColour(savedColour);
    toolkit::showPointer();
}

}  // namespace rebus
