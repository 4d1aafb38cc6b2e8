/*
 * Lays out and paints a row of menu titles. placeOf walks the item list and adds up the widths,
 * and the drawing and getItemRect take their positions from it, so what is painted and what is hit
 * stay in step. draw builds the whole bar on page 1 and copies it to the screen, while drawItem
 * rebuilds a single title. Items without text take no room.
 */
#include "toolkit/controls/MenuBar.h"

#include "platform/video/Graphics.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Pointer.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

constexpr int charWidth = 8;
// Added to each title's width: 8 pixels outside the highlight and 8 inside it, on either side.
constexpr int slotPadding = 32;
constexpr int highlightTop = 4;
constexpr int highlightBottom = 25;
constexpr int baseline = 22;

}  // namespace

// The menu is deleted with the bar, so it must come from new and belong to nobody else.
MenuBar::MenuBar(const Rect& bounds, Menu* barMenu, uint16_t background, const MenuColours& menuColours)
    : MenuView(bounds, barMenu, nullptr, background, menuColours) {
    setName("MenuBar");
    options |= opPreProcess;
    eventMask |= evKeyboard;
}

MenuBar::MenuBar(const Rect& bounds, MenuItem* firstItem, uint16_t background, const MenuColours& menuColours)
    : MenuBar(bounds, new Menu(firstItem), background, menuColours) {}

MenuBar::~MenuBar() { delete menu; }

// The bar stays on the screen after the menu loop, so it is painted afresh to match the state the
// loop leaves.
uint16_t MenuBar::execute() {
    const uint16_t result = MenuView::execute();
    drawView();
    return result;
}

// With titles of 4 and 4 visible characters, the second slot starts at 32 + 32 = 64. A title is
// shown only if its whole highlight fits the bar; an item not found gives an empty place.
MenuBar::Place MenuBar::placeOf(MenuItem* item) {
    int start = 0;
    for (MenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) {
        if (!p->text) continue;
        const int width = visibleLength(*p->text, '~') * charWidth;
        if (p == item) return {start, width, start + 8 + width + 16 < extent.x};
        start += width + slotPadding;
    }
    return {};
}

Rect MenuBar::getItemRect(MenuItem* item) {
    const Place place = placeOf(item);
    if (item == nullptr || !item->text) return Rect();
    return Rect(place.start & ~7, 0, place.start + place.width + slotPadding, extent.y + 1);
}

// For start 64 and width 32 in a bar at x 0, the highlight runs from 72 to 120 and the text starts
// at 80. Vertical positions count from the top of page 1.
void MenuBar::drawOne(MenuItem* item, const Place& place, bool highlighted, uint16_t textColour) {
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    const int left = at.x + place.start + 8;
    const int right = left + place.width + 16;
    if (highlighted) {
        gfx::setColour(colours[5]);
        gfx::fillRect(left + 2, highlightTop + 2, right - 2, highlightBottom - 2);
        drawBevel(colours[0], colours[1], bevelSunken, left, highlightTop, right, highlightBottom, 2);
    }
    const uint16_t hot = isDisabled(item) ? colours[4] : colours[3];
    drawHotText(*item->text, at.x + place.start + 16, baseline, textColour, hot);
}

void MenuBar::draw() {
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    hidePointer();
    gfx::setPage(1);
    gfx::resetClip();
    gfx::setColour(colour);
    gfx::fillRect(at.x, 0, at.x + extent.x, extent.y);
    drawBevel(colours[0], colours[1], bevelRaised, at.x, 0, at.x + extent.x, extent.y, 2);
    for (MenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) {
        if (!p->text) continue;
        const Place place = placeOf(p);
        if (!place.shown) continue;
        const bool highlighted = p == current && !isDisabled(p);
        // Disabled comes first, so a disabled current item is neither highlighted nor inked as
        // such.
        const uint16_t ink = isDisabled(p) ? colours[4] : highlighted ? colours[6] : colours[2];
        drawOne(p, place, highlighted, ink);
    }
    setClip();
    copyRect(*this, at.x, 0, at.x + extent.x, extent.y, at.x, at.y, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    showPointer();
}

void MenuBar::drawItem(MenuItem* item, uint16_t background) {
    if (item == nullptr || !item->text || isDisabled(item)) return;
    const Place place = placeOf(item);
    if (!place.shown) return;
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    const int left = at.x + place.start + 8;
    const int right = left + place.width + 16;
    // The pointer must be off before the screen is read back, or its image would be copied into
    // the bar.
    hidePointer();
    gfx::setPage(1);
    gfx::resetClip();
    // The rest of the bar is kept: only the item's own rectangle is rebuilt.
    gfx::copyRect(0, left, at.y, right, at.y + extent.y, 1, left, 0);
    gfx::setColour(background);
    gfx::fillRect(left, highlightTop, right, highlightBottom);
    // The background is the only sign of a highlight here: any colour but the bar's own adds the
    // sunken bevel.
    const bool highlighted = background != colour;
    if (highlighted) drawBevel(colours[0], colours[1], bevelSunken, left, highlightTop, right, highlightBottom, 2);
    drawHotText(*item->text, at.x + place.start + 16, baseline, colours[2], colours[3]);
    // The clip was lifted for the work on page 1 and has to be set again before the copy to the
    // screen.
    setClip();
    copyRect(*this, left, highlightTop, right, highlightBottom, left, at.y + highlightTop, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    showPointer();
}

}  // namespace toolkit
