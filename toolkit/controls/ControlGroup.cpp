/*
 * Gathers check boxes and radio buttons into one group and turns a press into an application-wide
 * broadcast. An item sends cmItemPressed to its group, whose base routing passes it on to the
 * items so that other radio buttons switch off; the group then announces the item's command.
 * Insertions and removals look again at which item is on, so that a radio button can take over
 * when none is. The title strip is built on page 1 and copied into place before the items are
 * drawn.
 */
#include "toolkit/controls/ControlGroup.h"

#include "platform/video/Graphics.h"
#include "toolkit/controls/ControlItem.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/core/Screen.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

constexpr int charWidth = 8;

ControlItem* asItem(View* v) { return dynamic_cast<ControlItem*>(v); }

}  // namespace

ControlGoup::ControlGoup(const Rect& bounds, uint16_t background, uint16_t light, uint16_t dark, uint16_t titleInk,
                         std::string_view titleText, int font)
    : Group(bounds, background),
      bevelLight(light),
      bevelDark(dark),
      titleColour(titleInk),
      fontHeight(static_cast<int16_t>(font)),
      title(titleText) {
    setName("ControlGoup");
    options |= opSelectable | opFirstClick | opPostProcess;
}

ControlGoup::~ControlGoup() = default;

// ControlItem::keyPresses reads this group's phase, so showing the owner's phase lets a plain hot
// letter work while the owner is post-processing, whatever step this group's own routing has
// reached.
uint16_t ControlGoup::presentedPhase(uint16_t routing) { return owner != nullptr ? owner->phase : routing; }

void ControlGoup::announce(const ControlItem& item) { message(theApplicationView, evBroadcast, item.command, this); }

void ControlGoup::handleEvent(Event& event) {
    // Routing changes phase, and message() can enter this group again while it is still handling
    // an event, so the outer value is put back afterwards.
    const uint16_t savedPhase = phase;
    Group::handleEvent(event);
    phase = savedPhase;
    switch (event.kind) {
        case evKeyboard:
            if ((event.code == kbDown || event.code == kbUp) && (state & stFocused)) {
                selectNext(event.code == kbDown);
                clearEvent(event);
            }
            break;
        case evBroadcast:
            if (event.code == cmItemPressed) {
                ControlItem* item = asItem(event.infoView());
                // The event may carry a view that is no ControlItem, or an item of another group;
                // neither is announced from here.
                if (item == nullptr || item->owner != this) break;
                if (!(state & stSelected)) select();
                announce(*item);
            }
            break;
        case evCommand:
            if (event.code == cmItemPressed && event.info != this) {
                if (ControlItem* item = asItem(event.infoView())) announce(*item);
                clearEvent(event);
            }
            break;
        default:
            break;
    }
}

ControlItem* ControlGoup::checkedItem() {
    for (View* v = first; v != nullptr; v = v->next) {
        ControlItem* item = asItem(v);
        if (item != nullptr && item->value) return item;
    }
    return nullptr;
}

// With an item on, its press is replayed through handleEvent, so an insert can also cause an
// application broadcast. With none on, the current radio button turns itself on.
void ControlGoup::reportChecked() {
    if (ControlItem* on = checkedItem())
        message(this, evBroadcast, cmItemPressed, on);
    else
        message(this, evBroadcast, cmNoneChecked, this);
}

void ControlGoup::insert(View* view) {
    Group::insert(view);
    reportChecked();
}

void ControlGoup::remove(View* view) {
    Group::remove(view);
    if (!shuttingDown && checkedItem() == nullptr) message(this, evBroadcast, cmNoneChecked, this);
}

void ControlGoup::shutDown() {
    // Set before the base call, so that a remove made during it sends no cmNoneChecked to items
    // being taken down.
    shuttingDown = true;
    Group::shutDown();
}

void ControlGoup::drawItems() { drawSubViews(first, nullptr); }

void ControlGoup::draw() {
    const int savedColour = gfx::getColour();
    hidePointer();
    setClip();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    gfx::setColour(colour);
    gfx::fillRect(at.x, at.y, at.x + extent.x, at.y + extent.y);
    drawBevel(bevelLight, bevelDark, bevelSunken, at.x, at.y, at.x + extent.x, at.y + extent.y, 2);
    if (!title.empty()) {
        const int h = Screen::lineHeight();
        const int left = at.x + 2;
        const int right = at.x + extent.x - 2;
        gfx::setPage(1);
        gfx::resetClip();
        gfx::setColour(colour);
        gfx::fillRect(left, 0, right, h + 5);
        gfx::setColour(titleColour);
        gfx::setJustify(-1, -1);
        // A title of 10 visible characters in a group 200 wide starts (200 - 10 * 8) / 2 = 60 from
        // the left edge.
        gfx::moveTo(at.x + (extent.x - visibleLength(title, '~') * charWidth) / 2, h + 1);
        gfx::text(title);
        gfx::setColour(bevelDark);
        gfx::fillRect(left, h + 3, right, h + 4);
        gfx::setColour(bevelLight);
        gfx::line(left, h + 5, right, h + 5);
        setClip();
        copyRect(*this, left, 2, right, h + 5, left, at.y + 2, 1, 0);
        gfx::setPage(0);
        if (fontHeight != 0) setFont(fontHeight);
    }
    drawItems();
    gfx::setColour(savedColour);
    setFont(Screen::lineHeight());
    showPointer();
}

PlainControlGroup::PlainControlGroup(const Rect& bounds, uint16_t background)
    : ControlGoup(bounds, background, 0, 0, 0, {}, 0) {
    setName("PlainControlGroup");
}

void PlainControlGroup::draw() {
    View::draw();
    drawItems();
}

}  // namespace toolkit
