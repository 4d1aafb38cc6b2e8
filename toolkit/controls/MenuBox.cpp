/*
 * Sizes, places and paints a vertical menu box and keeps the pixels it covers. The constructor
 * saves the screen before anything is drawn, and restoreBackground puts it back once. Rows are 16
 * pixels high and separators take a full one, so baselineOf, getItemRect and draw have to count
 * the items in the same way. Drawing happens at the top of page 1 with the screen's x positions,
 * then goes to the box's place on page 0.
 */
#include "toolkit/controls/MenuBox.h"

#include <algorithm>

#include "toolkit/controls/MenuItem.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Pointer.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

constexpr int charWidth = 8;
constexpr int rowHeight = 16;
constexpr int border = 8;
constexpr int submenuMark = 0x10;  // a triangle pointing right

// The width matches what drawEntry lays out. "Open" with the key "F3" needs (4 + 2 + 4) * 8 = 80:
// 8 before the text, 16 between the two and 8 after the key. A separator asks for nothing and
// takes the width of the others.
int itemWidth(const MenuItem& item) {
    if (!item.text) return 0;
    const int length = visibleLength(*item.text, '~');
    if (item.isSubMenu()) return length * charWidth + 40;
    if (item.keyText) return (length + visibleLength(*item.keyText, '~') + 4) * charWidth;
    return (length + 2) * charWidth;
}

int itemCount(const Menu* menu) {
    int n = 0;
    for (const MenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) ++n;
    return n;
}

// The hint's corner, moved left and up until the box fits inside the limit.
Rect placeBox(const Rect& hint, const Menu* menu) {
    const Point size = MenuBox::sizeFor(menu);
    // The lower bound is applied last, so a box too large for the limit starts at 0 and runs over
    // the far side. A hint from 600 to 639 with a box of 80 gives 559.
    const int x = std::max(0, std::min<int>(hint.a.x, hint.b.x - size.x));
    const int y = std::max(0, std::min<int>(hint.a.y, hint.b.y - size.y));
    return Rect(x, y, size.x, size.y);
}

}  // namespace

// Three items give 3 * 16 + 8 = 56 pixels, separators included.
Point MenuBox::sizeFor(const Menu* menu) {
    int width = 0;
    for (const MenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next)
        width = std::max(width, itemWidth(*p));
    return Point(width, rowHeight * itemCount(menu) + border);
}

MenuBox::MenuBox(const Rect& hint, Menu* boxMenu, MenuView* parent, uint16_t background, const MenuColours& menuColours)
    : MenuView(placeBox(hint, boxMenu), boxMenu, parent, background, menuColours) {
    setName("MenuBox");
    options |= opPreProcess;
    // Not inserted yet: its origin is a screen position, the application's
    // covering the whole screen.
    hidePointer();
    const int page = gfx::getPage();
    gfx::setPage(0);
    // Kept apart from origin, which need not remain a screen position once the box has an owner.
    savedAt_ = origin;
    saved_ = gfx::getImage(origin.x, origin.y, origin.x + extent.x, origin.y + extent.y);
    hasSaved_ = true;
    gfx::setPage(page);
    showPointer();
}

// Nothing is painted here, so the background has to be restored while the box still exists.
MenuBox::~MenuBox() = default;

// Command 0 fails when no pixels could be saved, or when they have already been put back: without
// them the box could not be removed from the screen.
bool MenuBox::valid(uint16_t command) {
    if (command == 0 && (!hasSaved_ || saved_.pixels.empty())) return false;
    return MenuView::valid(command);
}

// Works once; the image is then released and further calls do nothing. Page and draw mode are set
// for the copy and returned to the caller's values.
void MenuBox::restoreBackground() {
    if (!hasSaved_) return;
    hidePointer();
    const int page = gfx::getPage();
    const gfx::DrawMode mode = gfx::getDrawMode();
    gfx::setPage(0);
    gfx::resetClip();
    gfx::setDrawMode(gfx::DrawMode::replace);
    // The image is placed by its bottom row: saved at y 30 with a height of 57, it goes to 86.
    gfx::putImage(saved_, savedAt_.x, savedAt_.y + saved_.height - 1);
    gfx::setDrawMode(mode);
    gfx::setPage(page);
    saved_ = gfx::Image{};
    hasSaved_ = false;
    showPointer();
}

// The third item is at 19 + 2 * 16 = 51. An item that is not in the menu, null included, gives -1,
// which the callers test for.
int MenuBox::baselineOf(MenuItem* item) const {
    int k = 0;
    for (MenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next, ++k)
        if (p == item) return 19 + rowHeight * k;
    return -1;
}

Rect MenuBox::getItemRect(MenuItem* item) {
    const int baseline = baselineOf(item);
    if (baseline < 0) return Rect();
    return Rect(2, baseline - rowHeight, extent.x - 3, baseline);
}

// Draws one row on the current page; x0 is the box's left edge and the baseline counts from the
// box's top.
void MenuBox::drawEntry(MenuItem* item, int x0, int baseline, bool highlighted) {
    const int width = extent.x + 1;
    // A separator is a dark line two pixels thick with a light one below it, which looks like a
    // groove.
    if (!item->text) {
        gfx::setColour(colours[1]);
        gfx::fillRect(x0 + 2, baseline - 9, x0 + width - 3, baseline - 8);
        gfx::setColour(colours[0]);
        gfx::line(x0 + 2, baseline - 7, x0 + width - 3, baseline - 7);
        return;
    }
    const bool disabled = isDisabled(item);
    if (highlighted) {
        gfx::setColour(colours[5]);
        gfx::fillRect(x0 + 4, baseline - 16, x0 + width - 5, baseline - 1);
    }
    const uint16_t ink = disabled ? colours[4] : highlighted ? colours[6] : colours[2];
    drawHotText(*item->text, x0 + 8, baseline, ink, disabled ? colours[4] : colours[3]);
    if (item->isSubMenu()) {
        gfx::setColour(ink);
        gfx::moveTo(x0 + width - 17, baseline);
        const char mark = static_cast<char>(submenuMark);
        gfx::text(std::string_view(&mark, 1));
    } else if (item->keyText) {
        gfx::setColour(disabled ? colours[4] : colours[3]);
        // Aligned to the right: in a box with extent 80, "F3" starts at 81 - 9 - 16 = 56.
        gfx::moveTo(x0 + width - 9 - charWidth * static_cast<int>(item->keyText->size()), baseline);
        gfx::text(*item->keyText);
    }
}

void MenuBox::draw() {
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    hidePointer();
    gfx::setPage(1);
    gfx::resetClip();
    gfx::setColour(colour);
    gfx::fillRect(at.x, 0, at.x + extent.x, extent.y);
    drawBevel(colours[0], colours[1], bevelRaised, at.x, 0, at.x + extent.x, extent.y, 2);
    int baseline = 19;
    for (MenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next, baseline += rowHeight)
        drawEntry(p, at.x, baseline, p == current && !isDisabled(p));
    setClip();
    copyRect(*this, at.x, 0, at.x + extent.x, extent.y, at.x, at.y, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    showPointer();
}

// Repaints a single row. Separators and disabled items are skipped, as they show no highlight.
void MenuBox::drawItem(MenuItem* item, uint16_t background) {
    if (item == nullptr || !item->text || isDisabled(item)) return;
    const int baseline = baselineOf(item);
    if (baseline < 0) return;
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    const int top = baseline - (rowHeight - 1);
    hidePointer();
    gfx::setPage(1);
    gfx::resetClip();
    gfx::copyRect(0, at.x, at.y + top, at.x + extent.x, at.y + baseline, 1, at.x, top);
    gfx::setColour(background);
    // Stays four pixels inside the box on both sides, so the bevel is left alone.
    gfx::fillRect(at.x + 4, top, at.x + extent.x - 4, baseline);
    // Not highlighted, because that would fill the row with colours[5] over the background just
    // laid down.
    drawEntry(item, at.x, baseline, false);
    // drawEntry draws the plain colours; a current item takes the highlighted text.
    if (item == current) drawHotText(*item->text, at.x + 8, baseline, colours[6], colours[3]);
    setClip();
    copyRect(*this, at.x + 4, top, at.x + extent.x - 4, baseline, at.x + 4, at.y + top, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    showPointer();
}

}  // namespace toolkit
