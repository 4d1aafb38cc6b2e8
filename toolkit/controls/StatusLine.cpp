/*
 * Shows the hint for the current help context, centred in a raised bevel. setContext stores a new
 * context and redraws; draw asks the application for the text, composes the whole bar on page 1
 * and copies it to page 0 in one step.
 */
#include "toolkit/controls/StatusLine.h"

#include <string_view>

#include "platform/video/Graphics.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/ProgramViews.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

constexpr int textBottom = 22;
constexpr int charWidth = 8;

}  // namespace

StatusLine::StatusLine(const Rect& bounds, uint16_t background, const StatusColours& statusColours)
    : HintLine(bounds, background), colours(statusColours) {
    setName("StatusLine");
}

void StatusLine::setContext(uint16_t context) {
    // Application::idle calls this again and again, so an unchanged context must not cost a
    // redraw.
    if (context == helpCtx) return;
    helpCtx = context;
    drawView();
}

void StatusLine::draw() {
    const std::string_view text = theApplication != nullptr ? theApplication->hintText(helpCtx) : std::string_view();
    hidePointer();
    const int savedColour = gfx::getColour();
    const int w = extent.x;
    const int h = extent.y;
    gfx::setPage(1);
    gfx::resetClip();
    gfx::setColour(colour);
    gfx::fillRect(0, 0, w, h);
    drawBevel(colours[0], colours[1], bevelRaised, 0, 0, w, h, 2);
    gfx::setColour(colours[2]);
    gfx::setJustify(-1, -1);
    // Centres by a fixed 8 pixels a character: with w 640, 20 characters take 160 and start at
    // 240.
    gfx::moveTo((w - static_cast<int>(text.size()) * charWidth) >> 1, textBottom);
    gfx::text(text);
    setClip();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    copyRect(*this, 0, 0, w, h, at.x, at.y, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    showPointer();
}

}  // namespace toolkit
