/*
 * Paints a window's border and turns left presses on it into action. handleEvent sorts a press by
 * place: a box press is followed in trackBox and, if released inside, rewritten into a command in
 * the same event record, while presses that move or size go to dragWindow. The owning Window
 * supplies the flags and the title, so the same flags decide which boxes are drawn and which
 * answer. Drawing works in screen coordinates, the hit tests in the frame's own.
 */
#include "toolkit/core/Frame.h"

#include <algorithm>

#include "platform/video/Graphics.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/Screen.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

// The title band inside the sunken title bar is this many rows high.
constexpr int titleRows = 19;
// Both boxes sit this far in from their edge of the frame and from its top.
constexpr int boxNear = 8;
constexpr int boxFar = 22;
constexpr int boxTop = 9;
constexpr int boxBottom = 23;
// A box takes this much of the title bar.
constexpr int boxStep = 21;
constexpr int cornerSize = 6;
constexpr int glyphColour = 0;

void triangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    const gfx::Vertex v[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    gfx::fillPolygon(v, 3);
}

}  // namespace

Frame::Frame(const Rect& bounds, uint16_t colourIndex, int thicknessPixels, const FrameColours& frameColours)
    : View(bounds, colourIndex), thickness(static_cast<int16_t>(thicknessPixels)), colours(frameColours) {
    setName("Frame");
    options |= opFirstClick;
    growMode.growX = 1;
    growMode.growY = 1;
}

Frame::~Frame() = default;

// Null when there is no owner or it is not a Window; callers check for it.
Window* Frame::window() { return dynamic_cast<Window*>(owner); }

bool Frame::closeBoxHit(int x, int y) { return boxNear <= x && x <= boxFar && boxTop <= y && y <= boxBottom; }

// Mirrors the close box from the right edge: with extent.x = 200 it answers for x from 178 to 192.
bool Frame::zoomBoxHit(int x, int y) {
    const int fromRight = extent.x - x;
    return boxNear <= fromRight && fromRight <= boxFar && boxTop <= y && y <= boxBottom;
}

bool Frame::resizeCornerHit(int x, int y) { return x >= extent.x - cornerSize && y >= extent.y - cornerSize; }

void Frame::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.kind != evMouse || !(event.code & msLeftPressed) || !(state & stActive)) return;
    Window* win = window();
    if (win == nullptr) return;
    const Point p = makeLocal(event.where);
    if (p.y < titleBandHeight) {
        if ((win->winFlags & wfClose) && closeBoxHit(p.x, p.y)) {
            if (trackBox(&Frame::closeBoxHit, &Frame::drawCloseBox)) {
                // The press itself becomes the command: the caller holds this record by reference
                // and finds cmClose in it when handleEvent returns.
                event.kind = evCommand;
                event.code = cmClose;
                event.info = win;
            } else {
                clearEvent(event);
            }
        } else if ((win->winFlags & wfZoom) && zoomBoxHit(p.x, p.y)) {
            if (trackBox(&Frame::zoomBoxHit, &Frame::drawZoomBox)) {
                event.kind = evCommand;
                event.code = cmZoom;
                event.info = win;
            } else {
                clearEvent(event);
            }
        } else if (win->winFlags & wfMove) {
            // Also reached by a press where a box would be when its flag is off, so that area then
            // drags like the rest of the bar.
            dragWindow(event, dmMove);
        }
    } else if (resizeCornerHit(p.x, p.y) && (win->winFlags & wfGrow)) {
        dragWindow(event, dmSize);
    }
}

// Both pointers name virtual methods, so overrides in a derived frame are the ones called. drawn
// holds what is on screen and inside where the pointer was last seen; the box is repainted only
// when they differ.
bool Frame::trackBox(bool (Frame::*hit)(int, int), void (Frame::*paint)(bool)) {
    // Starting out of step makes the first pass paint the box pressed at once.
    bool inside = true;
    bool drawn = false;
    Event fetched;
    for (;;) {
        if (inside != drawn) {
            setClip();
            (this->*paint)(inside);
        }
        getEventOfKind(fetched, evMouse);
        const Point q = makeLocal(mousePosition());
        drawn = inside;
        inside = (this->*hit)(q.x, q.y);
        if (fetched.kind == evMouse && (fetched.code & msLeftReleased)) break;
        // A release the full queue dropped: the button is up all the same.
        if (fetched.kind == evNothing && !(fetched.infoWord() & mbLeft)) break;
    }
    // A release outside ends the loop before the repaint, so the box is let up here. Released
    // inside, it stays as last painted.
    if (drawn && !inside) {
        setClip();
        (this->*paint)(false);
    }
    return inside;
}

void Frame::dragWindow(Event& event, uint16_t mode) {
    if (Window* win = window()) win->dragView(event, mode | win->dragMode);
    clearEvent(event);
}

void Frame::draw() {
    const int savedColour = gfx::getColour();
    View::draw();
    hidePointer();
    const Window* win = window();
    const uint16_t flags = win != nullptr ? win->winFlags : 0;
    const bool active = state & stActive;
    // The gfx calls take screen coordinates, while origin is relative to the owner.
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    int x = at.x;
    int y = at.y;
    int w = extent.x;
    drawBevel(colours[0], colours[1], bevelRaised, x, y, x + w, y + extent.y, thickness);

    // From here x and w describe the title bar. With thickness 2, a width of 300 and both boxes, x
    // moves in by 4 + 21 + 2 = 27 and w ends at 292 - 42 - 4 = 246.
    x += 2 * thickness;
    y += 2 * thickness;
    w -= 4 * thickness;
    if ((flags & wfClose) && active) {
        x += boxStep;
        w -= boxStep;
        drawCloseBox(false);
    }
    if ((flags & wfZoom) && active) {
        w -= boxStep;
        drawZoomBox(false);
    }
    if (active) {
        drawBevel(colours[0], colours[1], bevelSunken, x, y, x + w, y + 24, thickness);
    } else {
        gfx::setColour(colours[4]);
        gfx::line(x, y + 24, x + w - 1, y + 24);
        gfx::line(x, y + 23, x + w - 1, y + 23);
    }
    x += thickness;
    y += thickness;
    w -= 2 * thickness;

    // The band is composed off screen, so the title never flickers over a
    // half-filled background.
    const int lastRow = titleRows - 1;
    gfx::setPage(1);
    clipToScreen();
    // Narrowed to the band's columns so that a long title is cut off there instead of running on.
    gfx::setClip(x, 0, x + w, Screen::lastRow());
    gfx::setColour(active ? colours[3] : colour);
    gfx::fillRect(std::max(x, 0), 0, std::min(x + w, Screen::lastColumn()), lastRow);
    gfx::setColour(active ? colours[2] : colours[4]);
    gfx::setJustify(0, 0);
    gfx::moveTo(x + w / 2, lastRow / 2);
    gfx::text(win != nullptr ? std::string_view(win->title) : std::string_view());
    gfx::setJustify(-1, -1);
    // The view's own clip has to be back before the band is copied to the screen page.
    setClip();
    copyRect(*this, x, 0, x + w, lastRow, x, y, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    showPointer();
}

void Frame::drawCloseBox(bool pressed) {
    const int savedColour = gfx::getColour();
    hidePointer();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    const int x = at.x;
    const int y = at.y;
    gfx::setColour(colour);
    // The 2-pixel bevel round columns 8 to 22 and rows 9 to 23 leaves this face, repainted first
    // to wipe the other glyph.
    gfx::fillRect(x + 10, y + 11, x + 20, y + 21);
    gfx::setColour(glyphColour);
    if (pressed) {
        gfx::line(x + 10, y + 11, x + 20, y + 21);
        gfx::line(x + 20, y + 11, x + 10, y + 21);
    } else {
        gfx::fillRect(x + 13, y + 14, x + 17, y + 18);
    }
    drawBevel(colours[0], colours[1], pressed ? bevelSunken : bevelRaised, x + boxNear, y + boxTop, x + boxFar,
              y + boxBottom, 2);
    gfx::setColour(savedColour);
    showPointer();
}

void Frame::drawZoomBox(bool pressed) {
    const int savedColour = gfx::getColour();
    hidePointer();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    // r is the right edge, so the box from r - 14 to r covers the same columns zoomBoxHit accepts.
    const int r = at.x + extent.x - boxNear;
    const int t = at.y + boxTop;
    const bool zoomed = owner != nullptr && (owner->state & stZoomed);
    gfx::setColour(colour);
    gfx::fillRect(r - 12, t + 2, r - 2, t + 12);
    gfx::setColour(glyphColour);
    // Pressed, the box shows what a release will do: grow or shrink.
    if (pressed && !zoomed) {
        triangle(r - 13, t + 6, r - 7, t + 2, r - 1, t + 6);
        gfx::line(r - 7, t + 12, r - 7, t + 6);
        gfx::point(r - 7, t + 2);
    } else if (pressed) {
        triangle(r - 12, t + 9, r - 7, t + 12, r - 2, t + 9);
        gfx::line(r - 7, t + 2, r - 7, t + 8);
        gfx::point(r - 7, t + 12);
    } else if (!zoomed) {
        gfx::fillRect(r - 9, t + 7, r - 5, t + 9);
        gfx::line(r - 8, t + 6, r - 6, t + 6);
        gfx::point(r - 7, t + 5);
    } else {
        gfx::fillRect(r - 9, t + 5, r - 5, t + 7);
        gfx::line(r - 8, t + 8, r - 6, t + 8);
        gfx::point(r - 7, t + 9);
    }
    drawBevel(colours[0], colours[1], pressed ? bevelSunken : bevelRaised, r - 14, t, r, t + 14, 2);
    gfx::setColour(savedColour);
    showPointer();
}

}  // namespace toolkit
