/*
 * Keeps a value from 0 to max and lets keys, end buttons, page areas and a draggable thumb change
 * it. handleEvent sets the value for keys directly and gives a press to trackPress, which holds
 * its own event loop until the button is up and leaves the thumb to dragThumb. thumbTop and
 * valueAtThumbTop convert between value and pixel offset, for drawing and for hit tests alike.
 * Changes are announced as cmScrollBarChanged; setValue itself neither draws nor announces.
 */
#include "toolkit/controls/ScrollBar.h"

#include <algorithm>
#include <cstdlib>

#include "platform/video/Graphics.h"
#include "toolkit/core/Clock.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Pointer.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

constexpr int outlineColour = 15;
constexpr uint16_t outlinePattern = 0xCCCC;

bool released(const Event& e) { return e.kind == evMouse && (e.code & msLeftReleased); }
// A release the full queue dropped: the button is up all the same.
bool buttonUp(const Event& e) { return e.kind == evNothing && !(e.infoWord() & mbLeft); }
// Other kinds of event may not hold a mouse position, so the tracking loops do not read `where`
// from them.
bool carriesPosition(const Event& e) { return e.kind == evMouse || e.kind == evNothing; }

}  // namespace

ScrollBar::ScrollBar(const Rect& bounds, uint16_t background, const ScrollBarColours& barColours)
    : View(bounds, background), colours(barColours) {
    setName("ScrollBar");
    growMode.growY = 1;
    growMode.moveX = 1;
}

ScrollBar::~ScrollBar() = default;

Point ScrollBar::minSize() { return Point(14, 14); }

Point ScrollBar::maxOrigin() { return owner != nullptr ? owner->extent - extent : extent; }

Point ScrollBar::minOrigin() { return Point(0, 0); }

// The shorter side less one, which is also the thumb's size: a bar of 16 by 100 gives 15.
int ScrollBar::buttonSize() const { return std::min(extent.x, extent.y) - 1; }

int ScrollBar::thumbTop() const {
    const int d = buttonSize();
    if (max <= 0) return d + 1;
    // The travel is what the two buttons and the thumb leave free. For 16 by 100 it is 100 - 1 -
    // 45 = 54, so value 5 of 10 puts the thumb at 16 + 27 = 43. Multiplying before dividing keeps
    // the fraction until the end.
    return d + 1 + static_cast<int>(static_cast<int32_t>(value) * (extent.y - 1 - 3 * d) / max);
}

int ScrollBar::valueAtThumbTop(int top) const {
    const int d = buttonSize();
    const int travel = extent.y - 1 - 3 * d;
    if (max <= 0 || travel <= 0) return 0;
    // The inverse of thumbTop, with half the travel added to round to the nearest. In a bar of 16
    // by 100 with max 10, top 43 gives (270 + 27) / 54 = 5. A top outside the travel is clamped to
    // an end.
    int v = std::clamp(static_cast<int>((static_cast<int32_t>(top - (d + 1)) * max + travel / 2) / travel), 0,
                       static_cast<int>(max));
    // The thumb's places are truncated: settle on the value whose place is nearest.
    auto distance = [&](int candidate) {
        return std::abs(d + 1 + static_cast<int>(static_cast<int32_t>(candidate) * travel / max) - top);
    };
    while (v < max && distance(v + 1) < distance(v)) ++v;
    while (v > 0 && distance(v - 1) < distance(v)) --v;
    return v;
}

bool ScrollBar::usable() const {
    const int d = buttonSize();
    // Two buttons must fit along one of the sides: at size 15 that takes 32 pixels.
    return extent.x >= 2 * d + 2 || extent.y >= 2 * d + 2;
}

// Clamps before narrowing to 16 bits, so callers may add or subtract a whole step without checking
// the ends.
void ScrollBar::setValue(int v) { value = static_cast<int16_t>(std::clamp(v, 0, std::max<int>(max, 0))); }

void ScrollBar::queueChange() {
    Event e;
    e.kind = evBroadcast;
    e.code = cmScrollBarChanged;
    e.info = this;
    putEvent(e);
}

void ScrollBar::valueHook() {}

void ScrollBar::setSteps(int arrow, int page) {
    arrowStep = static_cast<int16_t>(arrow);
    pageStep = static_cast<int16_t>(page);
}

void ScrollBar::setMax(int newMax) {
    max = static_cast<int16_t>(std::max(newMax, 0));
    // A lower maximum can pull the value down with it, and only then is a change announced.
    if (value > max) {
        value = max;
        queueChange();
    }
    drawView();
}

void ScrollBar::handleEvent(Event& event) {
    if (!usable()) return;
    if (event.kind == evKeyboard) {
        switch (event.code) {
            case kbDown:
                setValue(value + 1);
                break;
            case kbUp:
                setValue(value - 1);
                break;
            case kbPgDn:
                setValue(value + pageStep);
                break;
            case kbPgUp:
                setValue(value - pageStep);
                break;
            case kbHome:
                setValue(0);
                break;
            case kbEnd:
                setValue(max);
                break;
            default:
                // Any other key is left uncleared for other views.
                return;
        }
        queueChange();
        clearEvent(event);
    } else if (event.kind == evMouse && (event.code & msLeftPressed) && max != 0) {
        // False means nothing came of the press, so the event stays uncleared.
        if (trackPress(event.where)) {
            queueChange();
            clearEvent(event);
        }
    }
}

// Follows a press until the button is released, repeating the step while the pointer stays in the
// zone where it began. p and the rectangles are in global coordinates. tracking is set meanwhile
// so that draw leaves the end buttons alone; a redraw would otherwise raise the one shown sunken.
bool ScrollBar::trackPress(Point p) {
    tracking = true;
    const uint32_t repeatAt = clockTicks() + static_cast<uint32_t>(repeatDelay);
    const Point g = owner != nullptr ? owner->makeGlobal(origin) : origin;
    const int d = buttonSize();
    enum { topButton, bottomButton, pageUp, pageDown } zone;
    Rect hot;
    int step = 0;
    if (p.y < g.y + d + 1) {
        zone = topButton;
        hot = Rect(g.x + 1, g.y + 1, g.x + d + 1, g.y + d + 1);
        step = -arrowStep;
    } else if (p.y > g.y + extent.y - d - 1) {
        zone = bottomButton;
        hot = Rect(g.x + extent.x - d, g.y + extent.y - d, g.x + extent.x, g.y + extent.y);
        // Too short to hold a thumb between the buttons, so a press in the middle does nothing.
        step = arrowStep;
    } else if (extent.y < 3 * d + 3) {
        tracking = false;
        return false;
    } else {
        const int top = g.y + thumbTop();
        if (Rect(g.x, top, g.x + d, top + d).contains(p)) {
            // The offset within the thumb is passed on, so that the thumb does not jump to the
            // pointer.
            const bool changed = dragThumb(p.y - top);
            tracking = false;
            return changed;
        }
        zone = p.y >= top + d ? pageDown : pageUp;
        step = zone == pageDown ? pageStep : -pageStep;
    }
    const bool isButton = zone == topButton || zone == bottomButton;

    bool drawnSunken = false;
    bool first = true;
    Event e;
    for (;;) {
        // The page areas follow the thumb, so paging stops once it passes the mouse.
        if (zone == pageDown) hot = Rect(g.x, g.y + thumbTop() + d, g.x + extent.x, g.y + extent.y - d);
        if (zone == pageUp) hot = Rect(g.x, g.y + d + 1, g.x + extent.x, g.y + thumbTop());
        const bool inside = hot.contains(p);
        // Redrawn only when the pointer enters or leaves the button, not on each repeat.
        if (isButton && inside != drawnSunken) {
            drawButton(zone == topButton, inside);
            drawnSunken = inside;
        }
        // The step comes before the first wait, so even the shortest click moves once.
        if (inside) setValue(value + step);
        // Sent straight to the owner: a queued event would be fetched and dropped by this loop.
        message(owner, evBroadcast, cmScrollBarChanged, this);
        getEvent(e);
        // Held down, the first step waits before it repeats.
        while (first && !released(e) && !buttonUp(e) && clockTicks() < repeatAt) getEvent(e);
        first = false;
        if (carriesPosition(e)) p = e.where;
        if (released(e) || buttonUp(e)) break;
    }
    if (drawnSunken) drawButton(zone == topButton, false);
    tracking = false;
    return true;
}

// Drawn in exclusive-or, so a second call at the same place erases the outline. It leaves the
// colour changed, and dragThumb puts that back.
void ScrollBar::outline(int x, int y) {
    const int s = extent.x - 2;
    if (s < 2) return;
    hidePointer();
    gfx::setDrawMode(gfx::DrawMode::exclusiveOr);
    gfx::setColour(outlineColour);
    // Four edges that do not share their corners: exclusive-or twice would erase them.
    gfx::moveTo(x, y);
    gfx::dashRel(s - 1, 0, outlinePattern);
    gfx::moveTo(x + s - 1, y + 1);
    gfx::dashRel(0, s - 2, outlinePattern);
    gfx::moveTo(x + s - 2, y + s - 1);
    gfx::dashRel(-(s - 2), 0, outlinePattern);
    // At s = 2 the first three edges already cover all four pixels.
    if (s > 2) {
        gfx::moveTo(x, y + s - 2);
        gfx::dashRel(0, -(s - 3), outlinePattern);
    }
    gfx::setDrawMode(gfx::DrawMode::replace);
    showPointer();
}

// Moves only an outline while the button is held; the value changes once, on release. Leaving the
// view hides the outline, and a release out there keeps the old value. Returns whether the value
// changed.
bool ScrollBar::dragThumb(int grabOffset) {
    const int old = value;
    const int savedColour = gfx::getColour();
    setClip();
    const Point g = owner != nullptr ? owner->makeGlobal(origin) : origin;
    int shownY = mousePosition().y - grabOffset;
    bool shown = true;
    outline(g.x + 1, shownY);
    Event e;
    for (;;) {
        getEvent(e);
        if (released(e) || buttonUp(e)) break;
        if (!carriesPosition(e)) continue;
        if (containsPoint(e.where)) {
            const int y = e.where.y - grabOffset;
            if (!shown || y != shownY) {
                // The old outline must be erased at the very place it was drawn, so this comes
                // before shownY changes.
                if (shown) outline(g.x + 1, shownY);
                shownY = y;
                outline(g.x + 1, shownY);
                shown = true;
            }
        } else if (shown) {
            outline(g.x + 1, shownY);
            shown = false;
        }
    }
    if (shown) outline(g.x + 1, shownY);
    // When the loop ended without a release event, the position is asked for directly.
    const Point end = e.kind == evMouse ? e.where : mousePosition();
    if (containsPoint(end)) setValue(valueAtThumbTop(shownY - g.y));
    gfx::setColour(savedColour);
    if (value == old) return false;
    message(owner, evBroadcast, cmScrollBarChanged, this);
    return true;
}

void ScrollBar::drawArrow(bool top) {
    const Point g = owner != nullptr ? owner->makeGlobal(origin) : origin;
    const int d = buttonSize();
    const int cx = g.x + d / 2;
    // Rows from the point outwards: 1, 3, 5, 7 pixels, then the stem.
    const int tip = top ? g.y + d / 2 - 3 : g.y + extent.y - d / 2 + 3;
    const int dir = top ? 1 : -1;
    gfx::setColour(colours[4]);
    for (int i = 0; i < 4; ++i) gfx::line(cx - i, tip + dir * i, cx + i, tip + dir * i);
    // The bottom arrow's stem runs upwards from its tip, so min and max put the corners in rising
    // order.
    gfx::fillRect(cx - 1, std::min(tip + dir * 4, tip + dir * 7), cx + 1, std::max(tip + dir * 4, tip + dir * 7));
    gfx::setColour(colours[5]);
    gfx::line(cx + 2, tip + dir * 4, cx + 2, tip + dir * 7);
    gfx::line(cx + 4, tip + dir * 3, cx + 1, tip);
}

void ScrollBar::drawButton(bool top, bool sunken) {
    const Point g = owner != nullptr ? owner->makeGlobal(origin) : origin;
    const int d = buttonSize();
    // The bottom button is measured back from the far corner, the top one from the near corner.
    const int x1 = top ? g.x + 1 : g.x + extent.x - d;
    const int y1 = top ? g.y + 1 : g.y + extent.y - d;
    setClip();
    hidePointer();
    const int savedColour = gfx::getColour();
    gfx::setColour(colour);
    gfx::fillRect(x1, y1, x1 + d - 1, y1 + d - 1);
    drawBevel(colours[0], colours[1], sunken ? bevelSunken : bevelRaised, x1, y1, x1 + d - 1, y1 + d - 1, 1);
    drawArrow(top);
    gfx::setColour(savedColour);
    showPointer();
}

void ScrollBar::draw() {
    const int d = buttonSize();
    // Only a bar at least as tall as it is wide is drawn, since the button size must come from its
    // width.
    if (!usable() || extent.x - 1 != d) return;
    hidePointer();
    setClip();
    const int savedColour = gfx::getColour();
    const Point g = owner != nullptr ? owner->makeGlobal(origin) : origin;
    gfx::setColour(colour);
    gfx::fillRect(g.x + 1, g.y + d + 1, g.x + extent.x - 1, g.y + extent.y - 1 - d);
    if (!tracking) {
        drawButton(true, false);
        drawButton(false, false);
    }
    drawBevel(colours[2], colours[3], bevelSunken, g.x, g.y, g.x + extent.x, g.y + extent.y, 1);
    // No thumb is drawn when there is nothing to scroll or no room for it between the buttons.
    if (max > 0 && extent.y >= 3 * d + 3) {
        const int top = g.y + thumbTop();
        drawBevel(colours[0], colours[1], bevelRaised, g.x + 1, top, g.x + d, top + d - 1, 1);
    }
    gfx::setColour(savedColour);
    showPointer();
}

}  // namespace toolkit
