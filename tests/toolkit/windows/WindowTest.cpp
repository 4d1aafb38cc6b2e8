/*
 * Drives windows on a headless desktop and checks their geometry, activation, zooming, closing,
 * dragging, keyboard moving, Tab order and painted frame. Mouse gestures are injected with tick
 * times and then delivered through the root, while keys for a move are injected first and read
 * during the move command itself. Screen positions come from three offsets added together: the
 * desktop starts at row 30, the window lies at its origin in it, and the frame is one pixel
 * further in. The default window at (100, 50) therefore has its frame at (101, 81) on the screen.
 * Outcomes are read from the views' fields and from single pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Frame.h"
#include "toolkit/core/Window.h"

namespace toolkit {
namespace {

// The five values differ from each other, from winColour and from the 0 of the box glyphs, so a
// pixel's value tells which part of the frame painted it.
constexpr FrameColours frameColours = {15, 8, 14, 1, 7};
constexpr int winColour = 3;

class TkWindow : public test::DeskFixture {
protected:
    // The window at (100, 50) of the desktop, 300 x 200, on the screen at (100, 80).
    Window* addWindow(uint16_t flags, const Rect& bounds = Rect(100, 50, 300, 200)) {
        // Bounds are a position and a size, while extent is one less than the size: 300 x 200
        // gives (299, 199). The flags are set before the insertion, so the window already has them
        // when the desktop takes and selects it.
        auto* w = new Window(bounds, winColour, "Notes", frameColours);
        w->winFlags = flags;
        desk->insert(w);
        return w;
    }
    bool onDesk(View* v) {
        // Compares addresses only and never looks into v, so it can be asked about a window that
        // closing may have destroyed.
        return desk->firstThat([v](View* c) { return c == v; }) != nullptr;
    }
};

TEST_F(TkWindow, GeometryAndHitAreas) {
    Window* w = addWindow(wfClose | wfZoom);
    EXPECT_EQ(w->frame->origin, Point(1, 1));
    EXPECT_EQ(w->frame->extent, Point(298, 198));
    EXPECT_EQ(w->client->origin, Point(6, 33));
    EXPECT_EQ(w->client->extent, Point(286, 159));
    // The height the frame takes from the client: 199 - 159 = 40. The same 40 is the vertical part
    // added to 20 in the minimum size, giving (74, 60).
    EXPECT_EQ(w->frameOverhead, 40);
    EXPECT_EQ(w->minSize(), Point(20 + 54, 20 + 40));
    EXPECT_EQ(w->minOrigin().y, -10);
    EXPECT_EQ(w->name, "Window");

    struct Hit {
        int x, y;
        bool close, zoom, corner;
    };
    // The frame's last column and row, 298 and 198. The hits are corner points and their
    // neighbours: the close box spans (8, 9) to (22, 23), and the zoom box mirrors it at columns
    // 276 to 290. The sizing corner needs both coordinates within 6 of the edges, so (292, 192)
    // hits while (291, 198) misses.
    const int r = w->frame->extent.x;
    const int b = w->frame->extent.y;
    const Hit hits[] = {
        {8, 9, true, false, false},       {22, 23, true, false, false},    {23, 9, false, false, false},
        {8, 24, false, false, false},     {7, 15, false, false, false},    {r - 8, 9, false, true, false},
        {r - 22, 23, false, true, false}, {r - 7, 9, false, false, false}, {r - 6, b - 6, false, false, true},
        {r - 7, b, false, false, false},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(testing::Message() << h.x << "," << h.y);
        EXPECT_EQ(w->frame->closeBoxHit(h.x, h.y), h.close);
        EXPECT_EQ(w->frame->zoomBoxHit(h.x, h.y), h.zoom);
        EXPECT_EQ(w->frame->resizeCornerHit(h.x, h.y), h.corner);
    }
}

TEST_F(TkWindow, InsertGoesToTheClientAndSelectionActivates) {
    // The window inserted last takes the selection, so this one is inactive until select() is
    // called on it.
    Window* back = addWindow(wfMove, Rect(10, 10, 200, 150));
    Window* w = addWindow(wfMove);
    auto* v = new View(Rect(5, 5, 40, 20), 4);
    w->insert(v);
    EXPECT_EQ(v->owner, w->client);
    EXPECT_TRUE(v->state & stActive) << "added to the selected window: active at once";
    EXPECT_TRUE(w->frame->state & stActive);
    EXPECT_FALSE(back->frame->state & stActive);
    back->select();
    EXPECT_TRUE(back->frame->state & stActive);
    EXPECT_FALSE(w->frame->state & stActive);
    EXPECT_FALSE(v->state & stActive);
    w->remove(v);
    EXPECT_EQ(v->owner, nullptr);
    EXPECT_EQ(w->client->first, nullptr);
    // Removal leaves the view without an owner, so the test has to free it.
    destroy(v);
}

TEST_F(TkWindow, ZoomFillsTheOwnerAndRestores) {
    Window* w = addWindow(wfClose | wfZoom | wfMove);
    // By the zoom box: frame (101, 81) on screen, its box 15 left of the right edge.
    click(101 + w->frame->extent.x - 15, 81 + 16, 1);
    deliverAll();
    EXPECT_EQ(w->origin, Point(0, 0));
    EXPECT_EQ(w->extent, desk->extent);
    EXPECT_TRUE(w->state & stZoomed);
    // The frame starts at (1, 1), so its extent stays one less than the window's in both
    // directions: (638, 418) in the zoomed window of extent (639, 419).
    EXPECT_EQ(w->frame->extent, desk->extent - Point(1, 1)) << "the frame follows";

    // The same command toggles: on a zoomed window it brings back the bounds from before the zoom,
    // and the client shrinks with it.
    message(w, evCommand, cmZoom, nullptr);
    EXPECT_EQ(w->origin, Point(100, 50));
    EXPECT_EQ(w->extent, Point(299, 199));
    EXPECT_FALSE(w->state & stZoomed);
    EXPECT_EQ(w->client->extent, Point(286, 159));
}

TEST_F(TkWindow, CloseBoxActsOnlyWhenReleasedInside) {
    Window* w = addWindow(wfClose | wfMove);
    // Screen position (116, 97) is (15, 16) within the frame, the middle of the close box. The
    // pointer is then dragged to (176, 137), well outside it, before the button is released.
    const int bx = 101 + 15;
    const int by = 81 + 16;
    host().mouseMove(bx, by, at(1));
    host().mouseDown(0, bx, by, at(1) + 1);
    host().mouseMove(bx + 60, by + 40, at(2));
    host().mouseUp(0, bx + 60, by + 40, at(3));
    deliverAll();
    ASSERT_TRUE(onDesk(w)) << "released outside: still open";
    EXPECT_EQ(w->origin, Point(100, 50)) << "and not dragged either";
    // The box was drawn raised again: its centre square is back.
    EXPECT_EQ(pixel(bx, by), 0);
    // Frame point (10, 11) lies inside the box but off its centre square, so it shows the plain
    // window colour.
    EXPECT_EQ(pixel(101 + 10, 81 + 11), winColour);

    // Tick 5 comes after the first gesture's release at tick 3; input times have to keep rising
    // within a test.
    click(bx, by, 5);
    deliverAll();
    EXPECT_FALSE(onDesk(w));
    EXPECT_EQ(desk->first, nullptr);
}

TEST_F(TkWindow, TitleDragMovesAndCornerDragSizes) {
    Window* back = addWindow(wfMove | wfGrow, Rect(20, 20, 200, 150));
    Window* front = addWindow(wfMove, Rect(300, 40, 200, 150));
    ASSERT_EQ(desk->current, front);
    // Title bar of the back window: one press selects it and starts the drag.
    host().mouseMove(120, 65, at(1));
    // Screen (120, 65) is (99, 14) within the back window's frame, which starts at (21, 51): on
    // the title band, and clear of the front window, which begins at column 300.
    host().mouseDown(0, 120, 65, at(1) + 1);
    host().mouseMove(160, 95, at(2));
    host().mouseUp(0, 160, 95, at(3));
    deliverAll();
    EXPECT_EQ(desk->current, back);
    EXPECT_EQ(desk->last, back) << "brought to the front";
    EXPECT_NE(back->origin, Point(20, 20));
    EXPECT_EQ(back->extent, Point(199, 149));

    const Point o = back->origin;
    // Worked out from where the window now stands, because the drag above is only checked to have
    // moved it. Two pixels in from the frame's last column and row is inside the 6 pixel sizing
    // corner.
    const Point corner = back->makeGlobal(Point(0, 0)) + back->frame->origin + back->frame->extent - Point(2, 2);
    host().mouseMove(corner.x, corner.y, at(5));
    host().mouseDown(0, corner.x, corner.y, at(5) + 1);
    host().mouseMove(corner.x + 60, corner.y + 40, at(6));
    host().mouseUp(0, corner.x + 60, corner.y + 40, at(7));
    deliverAll();
    EXPECT_EQ(back->origin, o);
    EXPECT_GT(back->extent.x, 199);
    EXPECT_GT(back->extent.y, 149);
    // The client keeps its distance from the window's size at any size: 13 across and 40 down, as
    // 299 - 286 and 199 - 159 in the default window.
    EXPECT_EQ(back->client->extent, back->extent - Point(13, 40));
    EXPECT_EQ(front->origin, Point(300, 40)) << "the other window stays";
}

TEST_F(TkWindow, CornerDoesNotSizeAWindowThatCannotGrow) {
    Window* w = addWindow(wfMove);
    const Point corner = Point(101, 81) + w->frame->extent - Point(2, 2);
    host().mouseMove(corner.x, corner.y, at(1));
    host().mouseDown(0, corner.x, corner.y, at(1) + 1);
    host().mouseMove(corner.x + 50, corner.y + 30, at(2));
    host().mouseUp(0, corner.x + 50, corner.y + 30, at(3));
    deliverAll();
    EXPECT_EQ(w->extent, Point(299, 199));
    // The window is movable, so this also shows that a press in the corner does not turn into a
    // move.
    EXPECT_EQ(w->origin, Point(100, 50));
}

TEST_F(TkWindow, MoveCommandMovesOnlyMovableWindows) {
    Window* fixed = addWindow(0);
    Event e;
    e.kind = evCommand;
    e.code = cmMove;
    // No keys are waiting here, so the handler has to return without starting a move that would
    // need Enter or Esc to finish.
    fixed->handleEvent(e);
    EXPECT_EQ(e.kind, evNothing) << "consumed all the same";
    EXPECT_EQ(fixed->origin, Point(100, 50));

    Window* movable = addWindow(wfMove, Rect(10, 10, 200, 120));
    // Right twice, Down once and Enter, injected beforehand because handleEvent returns only when
    // the move is over. Each plain arrow moves one pixel: (10, 10) becomes (12, 11).
    press(0x4D, 0, 1, 0, true);
    press(0x4D, 0, 2, 0, true);
    press(0x50, 0, 3, 0, true);
    press(0x1C, '\r', 4);
    // The first handler cleared the kind, so the event is filled in again before it is reused.
    e.kind = evCommand;
    e.code = cmMove;
    movable->handleEvent(e);
    EXPECT_EQ(e.kind, evNothing);
    EXPECT_EQ(movable->origin, Point(12, 11));
}

// Paints itself whenever its size changes, as a scroll bar does when its
// maximum follows the text.
class SelfPainting : public View {
public:
    using View::View;
    void setSize(int x, int y) override {
        // The base class stores the new size first; drawing before that would paint the old one.
        View::setSize(x, y);
        drawView();
    }
};

TEST_F(TkWindow, KeyboardSizingPutBackLeavesTheScreenAsItWas) {
    Window* w = addWindow(wfMove);
    auto* child = new SelfPainting(Rect(0, 0, 60, 60), 12);
    child->growMode.growY = 1;
    w->insert(child);
    desk->drawView();
    // A copy, since the page is painted in place; one byte per pixel lets it be compared index by
    // index afterwards.
    const std::vector<uint8_t> before(machine().video().page(0), machine().video().page(0) + 640 * 480);
    // Ctrl-Right moves 5 pixels, Shift-Down grows the window and with it the
    // child, Esc puts everything back.
    press(0x4D, 0, 1, host::modLeftCtrl, true);
    press(0x50, 0, 2, host::modLeftShift, true);
    press(0x01, 27, 3);
    message(w, evCommand, cmMove, nullptr);
    EXPECT_EQ(w->origin, Point(100, 50));
    EXPECT_EQ(w->extent, Point(299, 199));
    int changed = 0;
    for (int i = 0; i < 640 * 480; ++i) changed += machine().video().page(0)[i] != before[i];
    EXPECT_EQ(changed, 0) << "a child painted itself outside the outline";
}

TEST_F(TkWindow, TabCyclesTheClientsSelectableViews) {
    Window* w = addWindow(wfMove);
    auto* a = new View(Rect(5, 5, 40, 20), 4);
    auto* label = new View(Rect(5, 30, 40, 20), 5);
    auto* b = new View(Rect(5, 55, 40, 20), 6);
    a->options = opSelectable;
    b->options = opSelectable;
    w->insert(a);
    w->insert(label);
    w->insert(b);
    // Insertion makes a selectable view current, so the last one added starts the cycle; the
    // label, which is not selectable, must never become current.
    ASSERT_EQ(w->client->current, b);
    struct Step {
        uint16_t key;
        View* expected;
    };
    // Each key is pressed twice, going once round the cycle in its direction: one step passes over
    // the label and the other wraps round the end.
    const Step steps[] = {{kbTab, a}, {kbTab, b}, {kbShiftTab, a}, {kbShiftTab, b}};
    for (const Step& s : steps) {
        Event e;
        e.kind = evKeyboard;
        e.code = s.key;
        w->handleEvent(e);
        EXPECT_EQ(e.kind, evNothing);
        EXPECT_EQ(w->client->current, s.expected);
    }
    Event other;
    other.kind = evKeyboard;
    other.code = 0x1E61;
    w->handleEvent(other);
    EXPECT_EQ(other.kind, evKeyboard) << "other keys are left alone";
}

TEST_F(TkWindow, FrameDrawsBevelTitleBandAndBoxes) {
    Window* w = addWindow(wfClose | wfZoom | wfMove);
    desk->drawView();
    saveShot("tkwin_frame_active");
    const int x = 101;
    const int y = 81;
    // Extents name the last pixel, so x + fw and y + fh are still on the frame, at its right and
    // bottom edges.
    const int fw = w->frame->extent.x;
    const int fh = w->frame->extent.y;
    // Raised outer bevel: light top and left, dark right and bottom.
    EXPECT_EQ(pixel(x + 1, y), frameColours[0]);
    EXPECT_EQ(pixel(x, y + 50), frameColours[0]);
    EXPECT_EQ(pixel(x + fw, y + 50), frameColours[1]);
    EXPECT_EQ(pixel(x + 50, y + fh), frameColours[1]);
    // The title bar sits between the boxes: sunken, then the band.
    const int barLeft = x + 6 + 21;
    EXPECT_EQ(pixel(barLeft, y + 10), frameColours[1]) << "sunken: dark top-left";
    EXPECT_EQ(pixel(barLeft + 3, y + 9), frameColours[3]) << "band's first pixel";
    EXPECT_EQ(pixel(barLeft + 4, y + 9 + 18), frameColours[3]) << "band's last row";
    EXPECT_EQ(pixel(barLeft + 4, y + 9 + 19), frameColours[0]) << "sunken: light bottom";
    // Some of the centred title is drawn in the title colour, only inside the band.
    int titlePixels = 0;
    // Only the middle columns, 201 to 298, are scanned, which keeps both boxes out; a minimum
    // count is asked for instead of exact letter shapes.
    for (int py = y + 9; py <= y + 27; ++py)
        for (int px = x + 100; px < x + fw - 100; ++px) titlePixels += pixel(px, py) == frameColours[2];
    EXPECT_GT(titlePixels, 20);
    // Raised close box with its square, zoom box with its glyph.
    EXPECT_EQ(pixel(x + 8, y + 12), frameColours[0]);
    EXPECT_EQ(pixel(x + 15, y + 16), 0);
    EXPECT_EQ(pixel(x + fw - 8 - 7, y + 9 + 8), 0);

    // Inactive: no boxes, two lines in the inactive colour, band in the frame colour.
    auto* other = new Window(Rect(400, 300, 200, 100), winColour, "Other", frameColours);
    // It lies to the right of and below the first window without overlapping it, so the pixels
    // read next are still the first window's own.
    desk->insert(other);  // repaints the window it took the selection from
    saveShot("tkwin_frame_inactive");
    EXPECT_FALSE(w->frame->state & stActive);
    // The same point held the close box's black square while the window was active.
    EXPECT_EQ(pixel(x + 15, y + 16), winColour) << "no close box";
    EXPECT_EQ(pixel(x + 6, y + 6 + 24), frameColours[4]);
    EXPECT_EQ(pixel(x + 6, y + 6 + 23), frameColours[4]);
    EXPECT_EQ(pixel(x + 10, y + 10), winColour);
}

}  // namespace
}  // namespace toolkit
