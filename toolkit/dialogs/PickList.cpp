/*
 * Shows a window of `rows` items from a borrowed list and turns keys, clicks and scroll bar
 * changes into a new focus or a new first row. The methods share three numbers: `count` is a copy
 * of the list's size, `focused` an index into the list and `top` the index in the first row.
 * Because the count is a copy, update() has to run again whenever the list changes. Keys and
 * clicks change the indices first and then draw, since drawRow() works out position and colours
 * from them. Event handling, state changes and drawing each start with the base class.
 */
#include "toolkit/dialogs/PickList.h"

#include <algorithm>
#include <limits>

#include "platform/Session.h"
#include "platform/video/Graphics.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/dialogs/DirEntry.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

constexpr int bevelWidth = 2;
constexpr int rowHeight = 16;
constexpr int textInset = 4;
// Where the rows start for a click: below the bevel and a little more.
constexpr int clickTop = 4;
constexpr uint64_t flashUs = 50'000;

// Rereads the clock after each idle, so an early wake-up does not shorten the wait. Returns at
// once when the machine is not running.
void pause(uint64_t us) {
    if (!platform::machineRunning()) return;
    const uint64_t until = platform::nowUs() + us;
    while (platform::nowUs() < until) platform::idleUntil(until);
}

}  // namespace

PickList::PickList(const Rect& bounds, uint16_t background, const PickListColours& listColours,
                   const DirEntryList* entries, int rowCount, ScrollBar* bar)
    : View(bounds, background),
      rows(static_cast<int16_t>(rowCount)),
      list(entries),
      colours(listColours),
      scrollBar(bar) {
    setName("PickList");
    options |= opSelectable | opFirstClick;
    eventMask |= evKeyboard;
    update();
}

PickList::~PickList() = default;

void PickList::update() {
    const size_t size = list != nullptr ? list->size() : 0;
    // Indices are 16-bit, so a list of 40000 entries counts as 32767 and the rest cannot be
    // reached.
    count = static_cast<int16_t>(std::min<size_t>(size, std::numeric_limits<int16_t>::max()));
    if (count == 0) {
        // -1 stands for no focus: Enter is ignored, and the next update() with entries clamps it
        // back to 0.
        focused = -1;
        options &= static_cast<uint16_t>(~opSelectable);
        top = 0;
        // An empty list has nothing to scroll; the bar must not keep the
        // range of the list it showed before.
        if (scrollBar != nullptr) {
            scrollBar->setMax(0);
            scrollBar->value = 0;
        }
        return;
    }
    focused = static_cast<int16_t>(std::clamp<int>(focused, 0, count - 1));
    options |= opSelectable;
    if (scrollBar != nullptr) {
        // The range goes first because the value is limited by it. With 25 items in 10 rows the
        // bar runs from 0 to 15 and pages by 9, which keeps one row of the old window in view.
        scrollBar->setMax(std::max(count - rows, 0));
        scrollBar->setSteps(1, std::min<int>(count, rows) - 1);
        scrollBar->value = std::min<int16_t>(top, scrollBar->max);
    }
}

// The index is not checked against the count here; only update() clamps it. The scroll bar's value
// is left alone too.
void PickList::setFocused(int index) {
    focused = static_cast<int16_t>(index);
    showFocused();
}

void PickList::showFocused() {
    if (focused < 0) return;
    if (focused < top) top = focused;
    // Moves the window just far enough: with 10 rows, focus 12 gives top 3, which puts the item in
    // the last row.
    if (focused >= top + rows) top = static_cast<int16_t>(focused - rows + 1);
    if (top < 0) top = 0;
}

// Rows outside the window are ignored, so callers may pass an old focus that has scrolled away.
// `focused` must hold its new value before the call.
void PickList::drawRow(int index) {
    const int k = index - top;
    if (k < 0 || k >= rows) return;
    hidePointer();
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    const int x2 = at.x + extent.x - bevelWidth;
    const bool isFocused = index == focused;
    const bool selected = state & stSelected;
    // The coloured bar appears only while the view is selected; otherwise the focused item is told
    // apart by its ink alone.
    const uint16_t paper = isFocused && selected ? colours[2] : colour;
    const uint16_t ink = isFocused ? colours[3] : colours[2];
    // Built on the hidden page and copied, so a row does not flicker.
    gfx::setPage(1);
    // The strip is built at the top of the hidden page, away from the view's own place, so the
    // clip is lifted here and set again before the copy.
    gfx::resetClip();
    gfx::setColour(paper);
    gfx::fillRect(at.x + bevelWidth, 0, x2, rowHeight - 1);
    if (const DirEntry* entry = list != nullptr ? list->at(index) : nullptr) {
        gfx::setColour(ink);
        gfx::setJustify(-1, 0);
        gfx::moveTo(at.x + textInset, (rowHeight - 1) / 2);
        gfx::text(entry->text);
        gfx::setJustify(-1, -1);
    }
    setClip();
    // Row 2 starts 2 + 17 * 2 = 36 pixels down. Rows are 16 high on a pitch of 17, so one line
    // between them is not painted here.
    const int y = at.y + bevelWidth + rowPitch * k;
    copyRect(*this, at.x + bevelWidth, 0, x2, rowHeight - 1, at.x + bevelWidth, y, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    showPointer();
}

void PickList::draw() {
    View::draw();
    hidePointer();
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    setClip();
    drawBevel(colours[0], colours[1], 2, at.x, at.y, at.x + extent.x, at.y + extent.y, bevelWidth);
    gfx::setColour(savedColour);
    // A list that shrank may leave the window past its end: 12 items in 10 rows pull a top of 5
    // back to 2.
    if (count > rows && top > count - rows) top = static_cast<int16_t>(count - rows);
    for (int i = top; i < top + rows; ++i) drawRow(i);
    showPointer();
}

void PickList::setState(uint16_t bits, bool on, bool redraw) {
    View::setState(bits, on, redraw);
    if (bits & (stSelected | stFocused)) {
        // Remembers that the list has only just become active, so that the click which did it does
        // not also choose an item.
        if (on) justFocused = true;
        if (redraw) drawView();
    }
}

void PickList::scrolled() {
    // An equal value means the window is already there, as after moveFocus() has set the bar
    // itself. The focus does not follow the scrolling and may leave the window.
    if (scrollBar == nullptr || scrollBar->value == top) return;
    top = scrollBar->value;
    if (state & (stVisible | stSelected | stActive)) {
        scrollBar->drawView();
        drawView();
    }
}

void PickList::announce(uint16_t command) {
    Event e;
    e.kind = evBroadcast;
    e.code = command;
    e.info = this;
    putEvent(e);
}

// True means the key was used, even when the focus is already at the end and nothing moves or is
// announced.
bool PickList::moveFocus(uint16_t key) {
    if (count <= 0) return false;
    const int last = count - 1;
    const int bottom = top + rows - 1;
    int to = focused;
    switch (key) {
        case kbHome:
            to = 0;
            break;
        case kbEnd:
            to = last;
            break;
        case kbUp:
            to = focused - 1;
            break;
        case kbDown:
            to = focused + 1;
            break;
        case kbPgUp:
            // The first press goes to the edge of the window, the next one a page further. With 10
            // rows, top 20 and focus 25, Page Up gives 20 and then 11.
            to = focused == top ? std::max(focused - (rows - 1), 0) : top;
            break;
        case kbPgDn:
            to = focused == bottom ? std::min(focused + (rows - 1), last) : std::min(bottom, last);
            break;
        default:
            return false;
    }
    if (to < 0 || to > last || to == focused) return true;
    const int old = focused;
    const int oldTop = top;
    focused = static_cast<int16_t>(to);
    if (key == kbHome) top = 0;
    if (key == kbEnd && count - rows > 0) top = static_cast<int16_t>(count - rows);
    showFocused();
    if (top != oldTop) {
        drawView();
        if (scrollBar != nullptr) {
            scrollBar->value = top;
            scrollBar->drawView();
        }
    } else {
        drawRow(old);
        drawRow(focused);
    }
    announce(cmListFocusChanged);
    return true;
}

void PickList::clickRow(Event& event) {
    const Point local = makeLocal(event.where);
    // With top 5, a click at y 40 gives 5 + 36 / 17 = 7. Division truncates towards zero, so
    // clicks slightly above clickTop still hit the first row.
    const int index = top + (local.y - clickTop) / rowPitch;
    const bool wasJustFocused = justFocused;
    justFocused = false;
    if (index < 0 || index >= count) return;
    if (index != focused) {
        const int old = focused;
        focused = static_cast<int16_t>(index);
        drawRow(old);
        drawRow(focused);
    } else {
        // Dropping the focus for a moment makes drawRow() paint the row as an ordinary one; it
        // must be put back before anything is announced.
        auto flash = [&] {
            focused = -1;
            drawRow(index);
            pause(flashUs);
            focused = static_cast<int16_t>(index);
            drawRow(index);
        };
        flash();
        // A click on the focused row chooses it unless the list was just activated; then it
        // flashes once and only the focus broadcast follows.
        if (!wasJustFocused) {
            flash();
            announce(cmListItemChosen);
        }
    }
    announce(cmListFocusChanged);
}

void PickList::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.kind) {
        case evKeyboard:
            if (event.code == kbEnter) {
                if (focused < 0) return;
                announce(cmListItemChosen);
                clearEvent(event);
            } else if (moveFocus(event.code)) {
                clearEvent(event);
            }
            break;
        case evMouse:
            if (!(event.code & msLeftPressed) || !containsPoint(event.where)) return;
            clickRow(event);
            clearEvent(event);
            break;
        case evBroadcast:
            if (event.code == cmIdle) {
                // Once the program has been idle, the next click on the focused row counts as a
                // choice.
                justFocused = false;
            } else if (event.code == cmScrollBarChanged && event.info == scrollBar && scrollBar != nullptr) {
                scrolled();
            }
            break;
        default:
            break;
    }
}

}  // namespace toolkit
