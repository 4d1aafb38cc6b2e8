/*
 * Gives a view its default geometry, clipping, painting, dragging, selection and command handling.
 * Origins are relative to the owner, so screen positions and clip rectangles are worked out by
 * walking up the owner chain. Events and command changes climb the same chain. Both kinds of drag
 * change the view through moveTo and setSize, which accept or refuse each axis by itself, and then
 * have the owner redraw if anything changed. Drawing goes through drawView, which calls draw only
 * for a visible view whose owner is not being dragged.
 */
#include "toolkit/core/View.h"

#include <algorithm>
#include <cstdlib>

#include "platform/video/Graphics.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/core/Screen.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

// Scan codes the keyboard move reacts to.
enum : int {
    scanUp = 0x48,
    scanPgUp = 0x49,
    scanLeft = 0x4B,
    scanRight = 0x4D,
    scanDown = 0x50,
    scanPgDn = 0x51,
    // With Ctrl held the keyboard reports left and right under scan codes of their own, so both
    // codes of each arrow must be matched.
    scanCtrlLeft = 0x73,
    scanCtrlRight = 0x74,
};

// The smallest part of a view that must stay visible inside its owners,
// and the part of it that must stay inside the owner when moved.
constexpr int visibleMargin = 20;

// Who answers command enabling for a view that has no owner.
View* commandAuthority(View* self) { return theApplicationView != self ? theApplicationView : nullptr; }

}  // namespace

// The extent is the size less one: a 100 by 50 view gets (99, 49), so origin + extent is its last
// pixel. The state starts at 0, so drawView paints nothing until stVisible is set.
View::View(const Rect& bounds, uint16_t colourIndex)
    : origin(bounds.a), extent(bounds.b - Point(1, 1)), colour(colourIndex) {}

View::~View() = default;

void View::getEvent(Event& event) {
    if (owner != nullptr) owner->getEvent(event);
}

void View::getEventOfKind(Event& event, uint16_t kind) {
    if (owner != nullptr) owner->getEventOfKind(event, kind);
}

Point View::minSize() { return Point(visibleMargin, visibleMargin); }

int View::lineHeight() { return Screen::lineHeight(); }

bool View::valid(uint16_t) { return true; }

void View::setName(std::string_view text) { name = text; }

bool View::grabsEnter() { return false; }

// During a drag the view's own context gives way to 4 for the keyboard or 3 for the mouse;
// dragWithMouse clears stKeyMoving first so that this choice comes out right.
uint16_t View::helpContext() {
    if (state & stDragging) return (state & stKeyMoving) ? 4 : 3;
    return helpCtx;
}

// Recomputes the owner's clip on each call, so a moved owner is taken into account. A view at (10,
// 10) with extent (99, 49), in a top-level owner at (100, 50), starts from (110, 60)-(209, 109)
// and is then cut down to what the owner may show.
void View::calcClip() {
    clip = Rect(0, 0, Screen::lastColumn(), Screen::lastRow());
    if (owner == nullptr) return;
    const Point p = owner->makeGlobal(origin);
    clip = Rect(p, p + extent);
    owner->calcClip();
    clip = clip.intersect(owner->clip);
}

void View::clipToScreen() { clip = Rect(0, 0, Screen::lastColumn(), Screen::lastRow()); }

// Comes to the front by leaving the owner's list and being inserted again. The former current view
// is deselected first and repainted without its selection.
void View::makeFirst() {
    if (owner == nullptr) return;
    if (View* current = owner->current) {
        current->setState(stSelected, false, false);
        if ((current->state & stVisible) && (state & stVisible)) current->drawView();
    }
    // Held in a local so that the insert does not depend on what remove leaves in `owner`.
    Group* group = owner;
    const uint16_t saved = options;
    // Not selectable while out of the list, or the owner would pick it again.
    options &= static_cast<uint16_t>(~opSelectable);
    group->remove(this);
    // Once placed, a view keeps its place when it comes to the front.
    options = saved & static_cast<uint16_t>(~(opCentreX | opCentreY));
    group->insert(this);
    options = saved;
}

// With an owner extent of 639 the highest x is 619, which keeps the view's left edge inside.
Point View::maxOrigin() {
    if (owner == nullptr) return extent;
    return owner->extent - Point(visibleMargin, visibleMargin);
}

// A view of extent 99 may go down to -79, where its last column lies at 20 in the owner.
Point View::minOrigin() {
    if (owner == nullptr) return Point(0, 0);
    return Point(visibleMargin - extent.x, visibleMargin - extent.y);
}

void View::dragView(Event event, uint16_t mode) {
    if (owner == nullptr) return;
    if (event.kind == evMouse)
        dragWithMouse(event, mode);
    else
        moveWithKeys();
}

// Does nothing if the button is already up, since the release the loop waits for may have passed.
void View::dragWithMouse(const Event& event, uint16_t mode) {
    if (!(mouseButtons() & mbLeft)) return;
    const Point savedOrigin = origin;
    const Point savedExtent = extent;
    setState(stKeyMoving, false, false);
    setState(stDragging, true, true);
    drawView();
    if (mode & (dmMove | dmSize)) {
        const Point m = minSize();
        // The pointer limits below are screen pixels, so the owner's clip must be fresh.
        owner->calcClip();
        int left = owner->clip.a.x;
        int top = owner->clip.a.y;
        // When sizing, the pointer may not cross the view's minimum width.
        if ((mode & dmSize) && origin.x > 0) left += origin.x + m.x;
        if ((mode & dmSize) && origin.y > 0) top += origin.y + m.y;
        // The -1 on the far side keeps the pointer within what containsPoint accepts, as that test
        // stops short of the extent. Limits and speed are reset after the loop, so leave it by
        // break, not by return.
        setMouseLimitsX(left, owner->clip.b.x - 1);
        setMouseLimitsY(top, owner->clip.b.y - 1);
        setMouseSpeed(16, 32);

        // Starts from the click itself, so pointer travel between the click and the first reading
        // is part of the first step.
        Point last = event.where;
        Point p = mousePosition();
        Event fetched;
        for (;;) {
            if (p != last && owner->containsPoint(p)) {
                // This call runs while origin and extent still hold the old values, the one after
                // the change with the new ones.
                drawView();
                if (mode & dmMove)
                    moveBy(p - last);
                else
                    growBy(p - last);
                drawView();
            }
            getEvent(fetched);
            last = p;
            p = mousePosition();
            if (fetched.kind == evMouse && (fetched.code & msLeftReleased)) break;
            // A release dropped by a full queue would otherwise hold us here
            // until the next one; an empty queue with the button up says so.
            if (fetched.kind == evNothing && !(fetched.infoWord() & mbLeft)) break;
        }
        setMouseSpeed(8, 16);
        setMouseLimitsX(0, Screen::lastColumn());
        setMouseLimitsY(0, Screen::lastRow());
        drawView();
    }
    setState(stDragging, false, true);
    if (origin != savedOrigin || extent != savedExtent) owner->drawView();
}

// Moves the view, or sizes it with Shift, until Enter keeps the result or Esc puts the old one
// back.
void View::moveWithKeys() {
    const Point savedOrigin = origin;
    const Point savedExtent = extent;
    setState(stKeyMoving, true, false);
    setState(stDragging, true, true);
    drawView();
    Event event;
    for (;;) {
        getEvent(event);
        if (event.kind == evNothing) {
            // A request to end puts the view back, as Esc does.
            if (!stopRequested() && !quitPending()) continue;
            answerNextFetchAtOnce();
            // Posing as Esc sends the code after the loop down its restoring path.
            event.kind = evKeyboard;
            event.code = kbEsc;
            break;
        }
        drawView();
        if (event.kind == evKeyboard) {
            const bool ctrl = event.infoWord() & kbCtrlFlag;
            const bool shift = event.infoWord() & kbShiftFlags;
            int dx = 0;
            int dy = 0;
            // The scan code is the high byte: 0x4B00 >> 8 gives 0x4B, the left arrow.
            switch (event.code >> 8) {
                case scanLeft:
                case scanCtrlLeft:
                    dx = ctrl ? -5 : -1;
                    break;
                case scanRight:
                case scanCtrlRight:
                    dx = ctrl ? 5 : 1;
                    break;
                case scanUp:
                    dy = -1;
                    break;
                case scanPgUp:
                    dy = -5;
                    break;
                case scanDown:
                    dy = 1;
                    break;
                case scanPgDn:
                    dy = 5;
                    break;
                default:
                    break;
            }
            if (dx != 0 || dy != 0) {
                // Shift turns the same step into a size change, so Shift with PgDn adds 5 to the
                // height.
                if (shift)
                    growBy(dx, dy);
                else
                    moveBy(dx, dy);
            }
        }
        drawView();
        if (event.kind == evKeyboard && (event.code == kbEsc || event.code == kbEnter)) break;
    }
    drawView();
    if (event.code == kbEsc) {
        moveTo(savedOrigin);
        setSize(savedExtent);
    }
    setState(stKeyMoving, false, false);
    setState(stDragging, false, true);
    if (origin != savedOrigin || extent != savedExtent) owner->drawView();
}

Rect View::getExtent() { return Rect(Point(0, 0), extent); }

// Corner `b` is the last pixel in the owner's coordinates, not the size that the constructor
// expects there.
Rect View::getBounds() { return Rect(origin, origin + extent); }

void View::hide() { setState(stVisible, false, true); }

void View::show() { setState(stVisible, true, true); }

// Hides the view while it still has its owner, then unlinks it. Clearing the links lets a second
// call find no owner to leave.
void View::shutDown() {
    hide();
    if (owner != nullptr) owner->remove(this);
    next = prev = nullptr;
    owner = nullptr;
}

// Adds this view's own origin too, so `p` must be relative to this view. To convert an origin,
// call it on the owner, as calcClip does.
Point View::makeGlobal(Point p) {
    for (View* v = this; v != nullptr; v = v->owner) p += v->origin;
    return p;
}

Point View::makeLocal(Point p) {
    for (View* v = this; v != nullptr; v = v->owner) p -= v->origin;
    return p;
}

uint16_t View::execute() { return 0; }

void View::clearEvent(Event& event) {
    event.kind = evNothing;
    event.info = this;
}

void View::putEvent(Event& event) {
    if (owner != nullptr) owner->putEvent(event);
}

void View::select() {
    if (options & opTopSelect)
        makeFirst();
    else if (owner != nullptr)
        owner->setCurrent(this, Group::normalSelect);
}

// A left press selects a selectable view that is neither selected nor disabled. Without
// opFirstClick that press is used up, and it takes another one to act on the contents.
void View::handleEvent(Event& event) {
    if (event.kind == evMouse && (event.code & msLeftPressed) && !(state & (stSelected | stDisabled)) &&
        (options & opSelectable)) {
        select();
        if (!(options & opFirstClick)) clearEvent(event);
    }
}

// The corners passed to fillRect need no -1 because the extent already is the size less one. The
// pointer is hidden while pixels change, and the old drawing colour is put back.
void View::draw() {
    const int savedColour = gfx::getColour();
    setClip();
    hidePointer();
    const Point p = owner != nullptr ? owner->makeGlobal(origin) : origin;
    gfx::setColour(colour);
    gfx::fillRect(p.x, p.y, p.x + extent.x, p.y + extent.y);
    gfx::setColour(savedColour);
    showPointer();
}

void View::drawView() {
    if ((state & stVisible) && !insideDraggedGroup()) draw();
}

bool View::insideDraggedGroup() const { return owner != nullptr && (owner->state & stDragging); }

void View::setClip() {
    calcClip();
    gfx::setClip(clip.a.x, clip.a.y, clip.b.x, clip.b.y);
}

// An axis that is out of range keeps its value instead of being clamped: with a limit of 619, a
// move to x 700 leaves x alone while y may still change.
void View::moveTo(int x, int y) {
    const Point saved = origin;
    const Point high = maxOrigin();
    const Point low = minOrigin();
    if (low.x <= x && x <= high.x) origin.x = static_cast<int16_t>(x);
    if (low.y <= y && y <= high.y) origin.y = static_cast<int16_t>(y);
    // Measured at the tentative origin; an axis that would show fewer pixels than minSize goes
    // back.
    calcClip();
    const Point m = minSize();
    if (std::abs(clip.b.x - clip.a.x + 1) < m.x) origin.x = saved.x;
    if (std::abs(clip.b.y - clip.a.y + 1) < m.y) origin.y = saved.y;
}

// Takes an extent, not a size. With an owner extent of 639 and a sizeMargin of 10, a width extent
// above 629 is refused, and so is one that leaves less than minSize showing.
void View::setSize(int x, int y) {
    const Point saved = extent;
    extent = Point(x, y);
    const Point m = minSize();
    calcClip();
    const bool tooWide = owner != nullptr && owner->extent.x - sizeMargin.x < extent.x;
    const bool tooHigh = owner != nullptr && owner->extent.y - sizeMargin.y < extent.y;
    if (std::abs(clip.b.x - clip.a.x + 1) < m.x || tooWide) extent.x = saved.x;
    if (std::abs(clip.b.y - clip.a.y + 1) < m.y || tooHigh) extent.y = saved.y;
    // A real change ends the zoomed state, so code that zooms must set stZoomed after sizing.
    if (extent != saved) setState(stZoomed, false, true);
}

// Only changes the bits; the redraw flag is there for overrides.
void View::setState(uint16_t bits, bool on, bool) {
    if (on)
        state |= bits;
    else
        state &= static_cast<uint16_t>(~bits);
}

// Wraps round to the owner's first child at the end of the list; without an owner the end is null.
View* View::nextView() {
    if (next != nullptr || owner == nullptr) return next;
    return owner->first;
}

View* View::prevView() {
    if (prev != nullptr || owner == nullptr) return prev;
    return owner->last;
}

// Climbs to the topmost view, which turns to the application view. commandAuthority gives null for
// the application view itself, which stops it from calling itself without end.
void View::disableCommand(uint16_t command) {
    if (View* target = owner != nullptr ? owner : commandAuthority(this)) target->disableCommand(command);
}

void View::enableCommand(uint16_t command) {
    if (View* target = owner != nullptr ? owner : commandAuthority(this)) target->enableCommand(command);
}

// With nobody to ask, a command counts as disabled.
bool View::commandEnabled(uint16_t command) {
    View* target = owner != nullptr ? owner : commandAuthority(this);
    return target != nullptr && target->commandEnabled(command);
}

bool View::quitPending() { return closeRequested() && commandEnabled(cmQuit); }

bool View::containsPoint(Point screenPoint) {
    const Point local = makeLocal(screenPoint);
    return local.x >= 0 && local.y >= 0 && local.x < extent.x && local.y < extent.y;
}

bool View::mouseInView(const Event& event) { return (state & stVisible) && containsPoint(event.where); }

void destroy(View* view) {
    if (view == nullptr) return;
    // Cleared without a redraw, before shutDown hides the view. shutDown must run before the
    // delete, because virtual calls made from a destructor no longer reach a subclass's overrides.
    view->setState(stVisible, false, false);
    view->shutDown();
    delete view;
}

}  // namespace toolkit
