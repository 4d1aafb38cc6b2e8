/*
 * Handles the keys, mouse events and broadcasts of two-state controls and draws them. A press
 * first changes the value through the virtual press(), then tells the owner with cmItemPressed;
 * the owner's broadcast comes back to the radio buttons, and those that were not pressed go off.
 * Drawing composes background, mark and title on page 1 and copies the finished image to the
 * item's place, so drawMark works in hidden-page coordinates. The disabled field follows the
 * command's enable and disable broadcasts and blocks both keys and mouse.
 */
#include "toolkit/controls/ControlItem.h"

#include <cctype>

#include "platform/video/Graphics.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/Screen.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

constexpr int charWidth = 8;

// Heights 8, 14 and 16 give 0, 1 and 2; a height in between takes the next larger entry, so 10
// gives 1.
int sizeIndex(int cellHeight) { return cellHeight <= 8 ? 0 : cellHeight <= 14 ? 1 : 2; }

}  // namespace

ControlItem::ControlItem(const Rect& bounds, uint16_t background, const ControlItemColours& itemColours,
                         std::string_view titleText, uint16_t commandNumber, uint16_t helpContext, int font)
    : View(bounds, background),
      title(titleText),
      fontHeight(static_cast<int16_t>(font)),
      colours(itemColours),
      command(commandNumber) {
    helpCtx = helpContext;
    options |= opSelectable | opFirstClick | opPostProcess;
    eventMask |= evKeyboard;
}

ControlItem::~ControlItem() = default;

char ControlItem::hotLetter() const {
    const size_t mark = title.find('~');
    // A '~' at the very end has no letter after it and gives no hot letter.
    if (mark == std::string::npos || mark + 1 >= title.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(title[mark + 1])));
}

bool ControlItem::markHit(const Event&) { return true; }

ControlItem::MarkPlace ControlItem::markPlace() const {
    const int h = gfx::fontHeight();
    const int s = markSizes_[static_cast<size_t>(sizeIndex(h))];
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    // Centres the mark in the column of h + 8 pixels left of the title. With font height 16, mark
    // size 10 and an item 20 high, the mark starts (16 + 8 - 10) / 2 = 7 pixels in and at row 5.
    // The 8 must stay equal to charWidth, which draw() uses to place the title.
    return {at.x + (h + 8 - s) / 2, (extent.y - s) / 2, s};
}

void ControlItem::draw() {
    // The font comes first because markPlace and the title position both read gfx::fontHeight().
    if (fontHeight != 0) setFont(fontHeight);
    hidePointer();
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    gfx::setPage(1);
    gfx::resetClip();
    gfx::setColour(focused() ? colours[0] : colour);
    gfx::fillRect(at.x, 0, at.x + extent.x, extent.y);
    drawMark();

    const int h = gfx::fontHeight();
    const uint16_t textColour = disabled ? colours[7] : focused() ? colours[8] : colours[5];
    const uint16_t hotColour = disabled ? colours[7] : focused() ? colours[9] : colours[6];
    drawHotText(title, at.x + h + charWidth, (h + extent.y) / 2, textColour, hotColour);

    // The hidden page was filled with the clip reset; the view's clip has to be back in force
    // before the copy, or the image could cover neighbouring views.
    setClip();
    copyRect(*this, at.x, 0, at.x + extent.x, extent.y, at.x, at.y, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    if (fontHeight != 0) setFont(Screen::lineHeight());
    showPointer();
}

void ControlItem::setState(uint16_t bits, bool on, bool redraw) {
    View::setState(bits, on, redraw);
    // Only a change of stFocused by itself redraws here; a call that combines it with other bits
    // does not.
    if (redraw && bits == stFocused) drawView();
}

// Three ways to press: Space while focused, Alt with the hot letter at any time, and the bare
// letter once the owner is in its post-process phase, after other views have had the key. The low
// byte is the character, so a code with 0 there cannot match a bare letter.
bool ControlItem::keyPresses(const Event& event) const {
    const char hot = hotLetter();
    const int ch = event.code & 0x00FF;
    if (focused() && ch == ' ') return true;
    if (hot != 0 && event.code == altCode(hot)) return true;
    const bool postProcess = owner != nullptr && owner->phase == Group::phPostProcess;
    return postProcess && hot != 0 && ch != 0 && std::toupper(ch) == hot;
}

void ControlItem::announcePress() { message(owner, evBroadcast, cmItemPressed, this); }

void ControlItem::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.kind) {
        case evKeyboard:
            if (disabled || !keyPresses(event)) return;
            // An item that is not yet selected is not redrawn by press(); setState draws it with
            // its new value when select() brings the focus.
            press(state & stSelected);
            announcePress();
            select();
            clearEvent(event);
            break;
        case evMouse:
            if (disabled) return;
            if ((event.code & msLeftPressed) && markHit(event)) {
                press(true);
                announcePress();
            }
            // Cleared even when nothing was pressed, so a mouse event over an enabled item goes no
            // further. A disabled item returns earlier and leaves the event as it is.
            clearEvent(event);
            break;
        case evBroadcast:
            if (event.infoWord() != command) return;
            if (event.code == cmCommandDisabled) {
                // Without opSelectable a disabled item cannot be chosen for the focus; enabling
                // puts the option back.
                options &= static_cast<uint16_t>(~opSelectable);
                disabled = 1;
                drawView();
            } else if (event.code == cmCommandEnabled) {
                options |= opSelectable;
                disabled = 0;
                drawView();
            }
            break;
        default:
            break;
    }
}

CheckBox::CheckBox(const Rect& bounds, uint16_t background, const ControlItemColours& itemColours,
                   std::string_view titleText, uint16_t commandNumber, uint16_t helpContext, int font)
    : ControlItem(bounds, background, itemColours, titleText, commandNumber, helpContext, font) {
    setName("CheckBox");
    setMarkSizes({5, 9, 10});
}

void CheckBox::drawMark() {
    const MarkPlace m = markPlace();
    drawBevel(markLight(), markDark(), value ? bevelSunken : bevelRaised, m.x, m.y, m.x + m.size - 1, m.y + m.size, 1);
    if (value) {
        gfx::setColour(markDark());
        // The fill keeps clear of the bevel: for size 10 at x 100 it runs from 102 to 107, inside
        // edges at 100 and 109.
        gfx::fillRect(m.x + 2, m.y + 2, m.x + m.size - 3, m.y + m.size - 2);
    }
}

void CheckBox::press(bool redraw) {
    value = value ? 0 : 1;
    if (redraw) drawView();
}

RadioButton::RadioButton(const Rect& bounds, uint16_t background, const ControlItemColours& itemColours,
                         std::string_view titleText, uint16_t commandNumber, uint16_t helpContext, int font)
    : ControlItem(bounds, background, itemColours, titleText, commandNumber, helpContext, font) {
    setName("RadioButton");
    setMarkSizes({6, 11, 13});
}

void RadioButton::drawMark() {
    const MarkPlace m = markPlace();
    const int n = m.size / 2;
    const int cx = m.x + n;
    const int cy = m.y + n;
    // A chosen button looks pressed in: its light and shadow change sides.
    const uint16_t first = value ? markDark() : markLight();
    const uint16_t second = value ? markLight() : markDark();
    gfx::setColour(first);
    gfx::line(cx, m.y, m.x, cy);
    gfx::line(m.x, cy, cx, m.y + 2 * n);
    gfx::setColour(second);
    gfx::line(cx, m.y, m.x + 2 * n, cy);
    gfx::line(m.x + 2 * n, cy, cx, m.y + 2 * n);
    // The inner diamond stays 3 pixels inside the outline. Size 13 gives n = 6 and k = 3; size 6
    // gives n = 3 and k = 0, a single point.
    if (value && n - 3 >= 0) {
        const int k = n - 3;
        const gfx::Vertex inner[] = {{cx, cy - k}, {cx - k, cy}, {cx, cy + k}, {cx + k, cy}};
        gfx::setColour(first);
        gfx::fillPolygon(inner, 4);
    }
}

void RadioButton::press(bool redraw) {
    // Pressing a button that is already on leaves it on; switching off happens only in
    // handleEvent, when another item reports a press.
    const bool wasOn = value == 1;
    value = 1;
    if (redraw && !wasOn) drawView();
}

void RadioButton::handleEvent(Event& event) {
    ControlItem::handleEvent(event);
    if (event.kind != evBroadcast) return;
    if (event.code == cmNoneChecked) {
        // The current button sets its value directly instead of calling press() and
        // announcePress(), so no cmItemPressed follows from this.
        if (owner != nullptr && owner->current == this) {
            value = 1;
            drawView();
        }
    } else if (event.code == cmItemPressed && event.info != this) {
        value = 0;
        drawView();
    }
}

}  // namespace toolkit
