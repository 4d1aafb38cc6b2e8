/*
 * Draws single-line text, plain or bevelled, and a bare bevel. TextView::draw composes background
 * and text on page 1 and brings them to page 0 in one copy. BevelTextView runs that same draw
 * inside an inset and then adds the bevel around it, while BevelFrame draws the bevel alone.
 */
#include "toolkit/controls/TextView.h"

#include "platform/video/Graphics.h"
#include "toolkit/controls/ScopedInset.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/Screen.h"

namespace gfx = platform::gfx;

namespace toolkit {

TextView::TextView(const Rect& bounds, uint16_t colourOfText, uint16_t background, std::string_view textToShow,
                   int font)
    : View(bounds, background), textColour(colourOfText), text(textToShow), fontHeight(static_cast<int16_t>(font)) {
    setName("TextView");
}

TextView::~TextView() = default;

// Only stores a copy of the characters; the caller has to redraw the view to show them.
void TextView::setText(std::string_view newText) { text.assign(newText); }

void TextView::draw() {
    View::draw();
    if (fontHeight != 0) setFont(fontHeight);
    hidePointer();
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    gfx::setPage(1);
    gfx::resetClip();
    gfx::setColour(colour);
    // x keeps its screen position while y starts at 0, so the copy below shifts the block only
    // vertically.
    gfx::fillRect(at.x, 0, at.x + extent.x, extent.y);
    gfx::setColour(textColour);
    // A view of the member, so dropping the mark below leaves text intact for the next draw.
    std::string_view shown(text);
    if (!shown.empty() && shown.front() == centringMark) {
        gfx::setJustify(0, 0);
        // Odd widths round up: 101 puts the centre at 51, 100 at 50.
        gfx::moveTo(at.x + (extent.x + 1) / 2, extent.y / 2);
        shown.remove_prefix(1);
    } else {
        gfx::setJustify(-1, 0);
        gfx::moveTo(at.x + 1, extent.y / 2);
    }
    gfx::text(shown);
    gfx::setJustify(-1, -1);
    setClip();
    copyRect(*this, at.x, 0, at.x + extent.x, extent.y, at.x, at.y, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    // Puts the toolkit's current font back, so that a font chosen for this view does not carry
    // over to the next one.
    if (fontHeight != 0) setFont(Screen::lineHeight());
    showPointer();
}

BevelTextView::BevelTextView(const Rect& bounds, uint16_t colourOfText, uint16_t background, uint16_t light,
                             uint16_t dark, std::string_view textToShow, int style, int thickness, int font)
    : TextView(bounds, colourOfText, background, textToShow, font),
      bevelLight(light),
      bevelDark(dark),
      bevelStyle(static_cast<int16_t>(style)),
      bevelThickness(static_cast<int16_t>(thickness)) {}

void BevelTextView::draw() {
    hidePointer();
    {
        // The inset has to end before origin and extent are read below, because the bevel goes
        // around the full bounds.
        ScopedInset inset(*this, bevelThickness);
        TextView::draw();
    }
    setClip();
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    drawBevel(bevelLight, bevelDark, bevelStyle, at.x, at.y, at.x + extent.x, at.y + extent.y, bevelThickness);
    gfx::setColour(savedColour);
    showPointer();
}

// dark goes to View as the background colour; draw reads it back as colour for the shadow.
BevelFrame::BevelFrame(const Rect& bounds, uint16_t light, uint16_t dark, int thickness, int style)
    : View(bounds, dark),
      bevelLight(light),
      bevelThickness(static_cast<int16_t>(thickness)),
      bevelStyle(static_cast<int16_t>(style)) {}

void BevelFrame::draw() {
    setClip();
    hidePointer();
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    drawBevel(bevelLight, colour, bevelStyle, at.x, at.y, at.x + extent.x, at.y + extent.y, bevelThickness);
    gfx::setColour(savedColour);
    showPointer();
}

}  // namespace toolkit
