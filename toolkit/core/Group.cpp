/*
 * Manages a linked list of child views, of which current is the selected one. handleEvent routes
 * an event by kind and passes it through offer, drawSubViews paints down the list, and setState
 * and setSize hand changes on to the children. execView runs one view modally by nesting its
 * execute loop. insert and remove keep the links, owner and current in step with each other.
 */
#include "toolkit/core/Group.h"

#include <algorithm>

#include "platform/video/Graphics.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/ProgramViews.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

// State bits a group hands down to every child.
constexpr uint16_t inheritedStates = stVisible | stDragging | stActive | stKeyMoving;
// The outline drawn while dragging: runs of four set and four clear pixels.
constexpr uint16_t outlinePattern = 0xF0F0;
constexpr int outlineColour = 15;

}  // namespace

Group::Group(const Rect& bounds, uint16_t colourIndex) : View(bounds, colourIndex) {
    setName("Group");
    eventMask |= evKeyboard;
}

// destroy() has normally emptied the group already; a group that is simply
// deleted (one that lives on the stack, say) must still free its children.
Group::~Group() {
    // The members are cleared and each child is unhooked before destroy, so a dying child finds no
    // way back into this half-destroyed group. The next pointer is read first because destroy ends
    // the child.
    View* v = first;
    first = last = current = nullptr;
    while (v != nullptr) {
        View* following = v->next;
        v->owner = nullptr;
        v->next = v->prev = nullptr;
        destroy(v);
        v = following;
    }
}

// Takes the larger value on each axis, not the sum: children of 40 by 10 and 20 by 30 need at
// least 40 by 30.
Point Group::minSize() {
    Point m = View::minSize();
    for (View* v = first; v != nullptr; v = v->next) {
        const Point c = v->minSize();
        m = Point(std::max(m.x, c.x), std::max(m.y, c.y));
    }
    return m;
}

bool Group::valid(uint16_t command) {
    if (!View::valid(command)) return false;
    return firstThat([command](View* v) { return !v->valid(command); }) == nullptr;
}

uint16_t Group::helpContext() {
    if (current != nullptr) {
        if (const uint16_t ctx = current->helpContext(); ctx != 0) return ctx;
    }
    return View::helpContext();
}

void Group::shutDown() {
    View* v = first;
    while (v != nullptr) {
        View* following = v->next;
        destroy(v);
        v = following;
    }
    current = first = last = nullptr;
    View::shutDown();
}

uint16_t Group::execute() {
    Event event;
    for (;;) {
        endState = 0;
        do {
            getEvent(event);
            handleEvent(event);
        } while (endState == 0);
        // A refused end code is dropped and the loop starts over with endState at 0.
        if (valid(endState)) return endState;
    }
}

uint16_t Group::presentedPhase(uint16_t routing) { return routing; }

void Group::offer(View* view, Event& event, uint16_t routing) {
    if (view == nullptr) return;
    if ((view->state & stDisabled) && (event.kind & evBlockedWhenDisabled)) return;
    if (routing == phPreProcess && !(view->options & opPreProcess)) return;
    if (routing == phPostProcess && !(view->options & opPostProcess)) return;
    // Once a child has set kind to evNothing this test fails for the rest, so a consumed event
    // needs no early exit from the loops.
    if (event.kind & view->eventMask) view->handleEvent(event);
}

void Group::handleEvent(Event& event) {
    if (event.kind == evNothing) return;
    View::handleEvent(event);
    // A current child that also has opPreProcess can be offered the same event twice, so phase is
    // set before each pass to tell them apart.
    if (event.kind & evFocused) {
        phase = presentedPhase(phPreProcess);
        forEach([&](View* v) { offer(v, event, phPreProcess); });
        phase = presentedPhase(phFocused);
        offer(current, event, phFocused);
        phase = presentedPhase(phPostProcess);
        forEach([&](View* v) { offer(v, event, phPostProcess); });
    } else {
        phase = presentedPhase(phFocused);
        if (event.kind == evMouse)
            offer(firstThat([&](View* v) { return v->mouseInView(event); }), event, phFocused);
        else
            forEach([&](View* v) { offer(v, event, phFocused); });
    }
}

void Group::draw() {
    if (!(state & stDragging)) {
        drawSubViews(first, nullptr);
        return;
    }
    const int savedColour = gfx::getColour();
    const Point p = owner != nullptr ? owner->makeGlobal(origin) : origin;
    setClip();
    hidePointer();
    // Exclusive-or drawing undoes itself: a second draw at the same place brings the old pixels
    // back. The mode has to return to replace afterwards, or later drawing would be combined with
    // the screen too.
    gfx::setDrawMode(gfx::DrawMode::exclusiveOr);
    gfx::setColour(outlineColour);
    gfx::moveTo(p.x + 1, p.y + 1);
    gfx::dashRel(extent.x - 1, 0, outlinePattern);
    gfx::dashRel(0, extent.y - 1, outlinePattern);
    gfx::dashRel(1 - extent.x, 0, outlinePattern);
    gfx::dashRel(0, 1 - extent.y, outlinePattern);
    gfx::setDrawMode(gfx::DrawMode::replace);
    gfx::setColour(savedColour);
    showPointer();
}

void Group::drawView() {
    if ((state & stVisible) && !insideDraggedGroup()) draw();
}

void Group::setSize(int x, int y) {
    const Point old = extent;
    View::setSize(x, y);
    // Measured from the extent View::setSize settled on, not from x and y. Going from 200 to 240
    // wide gives dw = 40: a growX child widens by 40, a moveX child shifts by 40.
    const int dw = extent.x - old.x;
    const int dh = extent.y - old.y;
    for (View* v = first; v != nullptr; v = v->next) {
        const GrowMode& g = v->growMode;
        if (g.growX || g.growY) v->growBy(g.growX ? dw : 0, g.growY ? dh : 0);
        if (g.moveX || g.moveY) v->moveBy(g.moveX ? dw : 0, g.moveY ? dh : 0);
    }
}

void Group::setState(uint16_t bits, bool on, bool redraw) {
    View::setState(bits, on, redraw);
    if (bits & inheritedStates) forEach([&](View* v) { v->setState(bits, on, redraw); });
    if ((bits & stFocused) && current != nullptr) current->setState(stFocused, on, redraw);
    if ((bits & stActive) && redraw) drawView();
}

void Group::insert(View* p) {
    if (p == nullptr) return;
    p->owner = this;
    p->prev = last;
    p->next = nullptr;
    if (last != nullptr) last->next = p;
    if (first == nullptr) first = p;
    last = p;
    // Arithmetic shifts: a child wider than the group goes left of it.
    if (p->options & opCentreX) p->origin.x = static_cast<int16_t>((extent.x - p->extent.x) >> 1);
    if (p->options & opCentreY) p->origin.y = static_cast<int16_t>((extent.y - p->extent.y) >> 1);
    // A control added to a window that is already selected must answer
    // input at once, as those built before the window was inserted do.
    if (state & stActive) p->setState(stActive, true, false);
    const bool visible = state & stVisible;
    if (p->options & opSelectable) {
        View* old = current;
        const bool oldShownSelected =
            old != nullptr && (old->state & (stSelected | stVisible)) == (stSelected | stVisible);
        setCurrent(p, normalSelect);
        // The view that lost the selection looks it: a window behind a new
        // one shows its inactive frame. Drawn before the newcomer, which
        // covers it where they overlap.
        if (visible && oldShownSelected && !(old->state & stSelected)) old->drawView();
    }
    // The child takes on the group's visibility; in a hidden group it waits until setState passes
    // stVisible down.
    p->setState(stVisible, visible, true);
    if (visible) p->drawView();
}

void Group::remove(View* p) {
    if (p == nullptr) return;
    if (p == current) {
        // Done while p is still linked, since the search walks on from it. If p is still current
        // afterwards, nothing took over and current must not keep pointing at it.
        selectNext(false);
        if (p == current) current = nullptr;
    }
    if (p == first) {
        first = p->next;
        if (first != nullptr)
            first->prev = nullptr;
        else
            last = current = nullptr;
    } else {
        View* v = first;
        while (v != nullptr && v != p) v = v->next;
        // Neighbours are touched only when p was really found in this list; not being first, it
        // has a prev.
        if (v != nullptr) {
            p->prev->next = p->next;
            if (p == last)
                last = p->prev;
            else
                p->next->prev = p->prev;
        }
    }
    p->next = p->prev = nullptr;
    p->owner = nullptr;
    p->setState(stVisible, false, true);
}

void Group::drawSubViews(View* from, View* to) {
    View* v = from;
    while (v != nullptr && v != to) {
        v->drawView();
        v = v->nextView();
        // nextView can come round to the start again, so a full circle ends the loop.
        if (v == from) break;
    }
}

void Group::focusView(View* view, bool on) {
    if ((state & stFocused) && view != nullptr) view->setState(stFocused, on, true);
}

void Group::setCurrent(View* p, SelectMode mode) {
    if (p == current) return;
    // enterSelect leaves the old view marked as selected and leaveSelect leaves the new one
    // unmarked; normalSelect does both steps.
    if (mode != enterSelect && current != nullptr) current->setState(stSelected, false, false);
    if (mode != leaveSelect && p != nullptr) p->setState(stSelected, true, false);
    View* old = current;
    current = p;
    focusView(old, false);
    if ((state & stFocused) && p != nullptr) p->setState(stFocused, true, true);
}

void Group::selectNext(bool forwards) {
    if (current == nullptr) return;
    View* v = current;
    do {
        v = forwards ? v->nextView() : v->prevView();
    } while (v != nullptr && v != current && !(v->options & opSelectable));
    // Coming back to current means a full round found no other candidate, and the selection stays.
    if (v != nullptr && v != current) v->select();
}

uint16_t Group::execView(View* p) {
    if (p == nullptr) return 0;
    const uint16_t savedOptions = p->options;
    Group* savedOwner = p->owner;
    // Saved and put back at the end, so one modal run can start inside another.
    View* savedModal = theModalView;
    View* savedCurrent = current;
    theModalView = p;

    // Keeps insert from doing its own selection; setCurrent with enterSelect does it below,
    // without unmarking the previous view. The bit is on while p runs, whatever it was before.
    p->options &= static_cast<uint16_t>(~opSelectable);
    p->setState(stModal, true, true);

    // Taking the selection repaints nothing while the group is invisible.
    const bool wasVisible = state & stVisible;
    setState(stVisible, false, false);
    setCurrent(p, enterSelect);
    setState(stVisible, wasVisible, false);

    if (savedOwner == nullptr) insert(p);
    p->options |= opSelectable;
    const uint16_t result = p->execute();

    setState(stVisible, false, false);
    // A view inserted for the run is taken out, and remove moves the selection on; one that was
    // already here stays, and savedCurrent becomes current again.
    if (savedOwner == nullptr)
        remove(p);
    else
        setCurrent(savedCurrent, enterSelect);
    p->options = savedOptions;
    setState(stVisible, true, true);
    p->setState(stModal, false, true);

    theModalView = savedModal;
    return result;
}

}  // namespace toolkit
