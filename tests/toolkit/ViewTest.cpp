/*
 * Checks how a View keeps its geometry, limits its moves and sizes, reacts to clicks and passes
 * questions about commands upwards. The tests build small trees of real groups and call the views
 * directly; events go straight to handleEvent, with no event loop between. Coordinates are
 * relative to the owner, and an extent is the size less one, which is behind most of the expected
 * numbers. Views made with new are handed to a group by insert. The limit tests work from tables
 * and put the view back to a known place before each row, since a refused change leaves the old
 * value standing.
 */
#include "toolkit/core/View.h"

#include <gtest/gtest.h>

#include "toolkit/core/Group.h"
#include "toolkit/core/ProgramViews.h"

namespace toolkit {
namespace {

// The constructor takes position and size, while getBounds returns corners: 10 + 99 = 109 and 20 +
// 49 = 69. containsPoint leaves out that far corner's column and row, so columns 10 to 108 and
// rows 20 to 68 are inside.
TEST(TkView, BoundsAreOriginAndSize) {
    Group owner(Rect(0, 0, 640, 480), 0);
    auto* v = new View(Rect(10, 20, 100, 50), 3);
    owner.insert(v);
    EXPECT_EQ(v->origin, Point(10, 20));
    EXPECT_EQ(v->extent, Point(99, 49));
    EXPECT_EQ(v->getBounds(), Rect(10, 20, 109, 69));
    EXPECT_EQ(v->getExtent(), Rect(0, 0, 99, 49));
    EXPECT_EQ(v->eventMask, evDefaultMask);
    EXPECT_EQ(v->name, "View");
    const struct {
        Point screen;
        bool inside;
    } cases[] = {{{10, 20}, true}, {{108, 68}, true}, {{109, 20}, false}, {{10, 69}, false},
                 {{9, 20}, false}, {{10, 19}, false}, {{60, 40}, true}};
    for (const auto& c : cases) EXPECT_EQ(v->containsPoint(c.screen), c.inside) << c.screen.x << "," << c.screen.y;
}

// A local point gains the origin of each view up the chain: 1 + 10 + 600 = 611 and 2 + 20 + 100 =
// 122. The clip would run to column 709, but the root ends at 639.
TEST(TkView, GlobalAndLocalFollowTheOwnerChainAndClipIntersects) {
    Group root(Rect(0, 0, 640, 480), 0);
    auto* mid = new Group(Rect(600, 100, 200, 200), 0);
    root.insert(mid);
    auto* v = new View(Rect(10, 20, 100, 100), 0);
    mid->insert(v);
    EXPECT_EQ(v->makeGlobal(Point(1, 2)), Point(611, 122));
    EXPECT_EQ(v->makeLocal(Point(611, 122)), Point(1, 2));
    EXPECT_EQ(mid->makeGlobal(v->origin), Point(610, 120));
    v->calcClip();
    EXPECT_EQ(v->clip, Rect(610, 120, 639, 219)) << "cut by the screen";
    root.calcClip();
    EXPECT_EQ(root.clip, Rect(0, 0, 639, 479));
}

// Both members are initialised before the constructor body runs, so insert gets a finished owner
// and view. Their extents are (639, 419) and (99, 49).
struct TkLimits : ::testing::Test {
    TkLimits() { owner.insert(view); }
    Group owner{Rect(0, 0, 640, 420), 0};
    View* view = new View(Rect(100, 100, 100, 50), 0);
};

// Each axis is judged by itself, so one may move while the other stays. The limits are 639 - 20 =
// 619 and 419 - 20 = 399 at the far end, and 20 - 99 = -79 and 20 - 49 = -29 at the near end.
TEST_F(TkLimits, MoveToKeepsACoordinateOutsideItsRange) {
    const struct {
        Point to;
        Point expected;
    } cases[] = {
        {{700, 30}, {100, 30}},                              // beyond maxOrigin in x: only y moves
        {{30, 500}, {30, 100}},   {{619, 399}, {619, 399}},  // maxOrigin is the owner's extent less 20
        {{620, 400}, {100, 100}}, {{-79, -29}, {-79, -29}},  // minOrigin keeps 20 pixels inside
        {{-80, -30}, {100, 100}},
    };
    for (const auto& c : cases) {
        // A refused coordinate keeps its previous value, so without this reset the expected points
        // would depend on the order of the rows.
        view->origin = Point(100, 100);
        view->moveTo(c.to);
        EXPECT_EQ(view->origin, c.expected) << c.to.x << "," << c.to.y;
    }
}

TEST(TkViewLimits, MoveToKeepsTheMinimumVisibleInsideTheOwnersClip) {
    // The owner hangs over the screen's right edge: only 140 columns show.
    Group root(Rect(0, 0, 640, 480), 0);
    // It starts at column 500 and the screen ends at 639, so its columns 0 to 139 can be seen. A
    // view at 130 would show 10 of them, at 120 exactly 20.
    auto* owner = new Group(Rect(500, 0, 300, 300), 0);
    root.insert(owner);
    auto* v = new View(Rect(0, 0, 100, 50), 0);
    owner->insert(v);
    v->moveTo(130, 10);  // within maxOrigin (279) but 10 columns on screen
    // Only x is refused; y still takes its new value.
    EXPECT_EQ(v->origin, Point(0, 10));
    v->moveTo(120, 20);  // 20 columns on screen: enough
    EXPECT_EQ(v->origin, Point(120, 20));
}

// setSize takes an extent, not a width: 19 means 20 pixels and is the smallest accepted here,
// while 639 by 419 fills the owner. As with moveTo, an axis that breaks a limit keeps its old
// value and the other still changes.
TEST_F(TkLimits, SetSizeStaysWithinOwnerAndMinimum) {
    const struct {
        Point to;
        Point expected;
    } cases[] = {
        {{700, 30}, {99, 30}},                           // wider than the owner: x kept
        {{639, 419}, {639, 419}},                        // exactly the owner's extent
        {{640, 420}, {99, 49}},   {{10, 10}, {99, 49}},  // less than 20 pixels visible
        {{19, 19}, {19, 19}},
    };
    for (const auto& c : cases) {
        view->origin = Point(0, 0);
        view->extent = Point(99, 49);
        view->setSize(c.to);
        EXPECT_EQ(view->extent, c.expected) << c.to.x << "," << c.to.y;
    }
}

TEST_F(TkLimits, SizeMarginLetsAViewOutgrowItsOwner) {
    view->origin = Point(0, 0);
    // A negative margin raises the limit: 639 + 6 = 645 and 419 + 6 = 425 are the largest extents
    // accepted, and one more on each axis is refused.
    view->sizeMargin = Point(-6, -6);
    view->setSize(645, 425);
    EXPECT_EQ(view->extent, Point(645, 425));
    view->setSize(646, 426);
    EXPECT_EQ(view->extent, Point(645, 425));
}

TEST_F(TkLimits, AcceptedSizeChangeEndsTheZoomedState) {
    view->state |= stZoomed;
    // Asking for the extent the view already has must leave stZoomed set; only a real change
    // clears it.
    view->setSize(view->extent);  // no change
    EXPECT_TRUE(view->state & stZoomed);
    view->growBy(1, 0);
    EXPECT_FALSE(view->state & stZoomed);
    EXPECT_EQ(view->extent, Point(100, 49));
}

// The extent is (99, 99), so 99 is still accepted, while 100 and -1 are refused and leave both
// coordinates alone.
TEST(TkViewLimits, WithoutOwnerOnlyTheOwnExtentBoundsTheOrigin) {
    View v(Rect(0, 0, 100, 100), 0);
    v.moveTo(50, 99);
    EXPECT_EQ(v.origin, Point(50, 99));
    v.moveTo(100, -1);
    EXPECT_EQ(v.origin, Point(50, 99));
}

TEST(TkViewClick, SelectsOnPressAndConsumesUnlessFirstClick) {
    const struct {
        uint16_t options;
        uint16_t state;
        bool selected;
        bool consumed;
    } cases[] = {
        {opSelectable, 0, true, true},
        {opSelectable | opFirstClick, 0, true, false},
        {opSelectable, stDisabled, false, false},
        {0, 0, false, false},
        {opSelectable, stSelected, true, false},  // already selected: untouched
    };
    for (const auto& c : cases) {
        Group owner(Rect(0, 0, 640, 480), 0);
        auto* other = new View(Rect(0, 0, 10, 10), 0);
        other->options = opSelectable;
        auto* v = new View(Rect(0, 0, 100, 100), 0);
        owner.insert(v);
        // Inserted last, this selectable view becomes current, so v can only become current
        // through the press.
        owner.insert(other);
        v->options = c.options;
        // The state bit is set directly, without telling the owner. That is why the check below
        // accepts stSelected in place of owner.current for the already selected row.
        v->state |= c.state;
        Event e;
        e.kind = evMouse;
        e.code = msLeftPressed;
        v->handleEvent(e);
        EXPECT_EQ(owner.current == v || (c.state & stSelected), c.selected) << c.options << " " << c.state;
        EXPECT_EQ(e.kind == evNothing, c.consumed) << c.options << " " << c.state;
        if (c.consumed) {
            // A cleared event keeps a pointer to the view that consumed it.
            EXPECT_EQ(e.info, v);
        }
    }
}

TEST(TkViewClick, RightPressAndReleaseDoNotSelect) {
    Group owner(Rect(0, 0, 640, 480), 0);
    auto* v = new View(Rect(0, 0, 100, 100), 0);
    owner.insert(v);
    owner.insert(new View(Rect(0, 0, 10, 10), 0));
    v->options = opSelectable;
    // Starts with nothing selected, so a current view afterwards could only come from the event.
    owner.setCurrent(nullptr, Group::normalSelect);
    for (uint16_t flags : {msRightPressed, msLeftReleased}) {
        Event e;
        e.kind = evMouse;
        e.code = flags;
        v->handleEvent(e);
        EXPECT_EQ(owner.current, nullptr);
        EXPECT_EQ(e.kind, evMouse);
    }
}

TEST(TkViewSelect, TopSelectBringsToTheFrontWithoutRecentring) {
    Group owner(Rect(0, 0, 640, 480), 0);
    auto* a = new View(Rect(0, 0, 100, 100), 0);
    a->options = opSelectable | opTopSelect | opCentreX;
    auto* b = new View(Rect(0, 0, 50, 50), 0);
    b->options = opSelectable | opTopSelect;
    owner.insert(a);
    owner.insert(b);
    // Moves a away from its centred position, so that centring it a second time would show in the
    // origin.
    a->moveTo(7, 8);
    ASSERT_EQ(owner.current, b);
    a->select();
    // The end of the child list is the front, so selecting a moves it behind b in the list and
    // above it on screen.
    EXPECT_EQ(owner.last, a);
    EXPECT_EQ(owner.first, b);
    EXPECT_EQ(owner.current, a);
    EXPECT_TRUE(a->state & stSelected);
    EXPECT_FALSE(b->state & stSelected);
    EXPECT_EQ(a->origin, Point(7, 8)) << "not centred again";
    EXPECT_EQ(a->options, opSelectable | opTopSelect | opCentreX) << "options restored";
}

TEST(TkViewHelp, DraggingOverridesTheHelpContext) {
    View v(Rect(0, 0, 10, 10), 0);
    v.helpCtx = 1005;
    EXPECT_EQ(v.helpContext(), 1005);
    // The drag states win over the view's own 1005: 3 for a drag in general, 4 once stKeyMoving is
    // set as well.
    v.state |= stDragging;
    EXPECT_EQ(v.helpContext(), 3);
    v.state |= stKeyMoving;
    EXPECT_EQ(v.helpContext(), 4);

    Group g(Rect(0, 0, 50, 50), 0);
    g.helpCtx = 7;
    auto* child = new View(Rect(0, 0, 10, 10), 0);
    child->options = opSelectable;
    g.insert(child);
    EXPECT_EQ(g.helpContext(), 7) << "a current child with context 0 defers to the group";
    child->helpCtx = 1010;
    EXPECT_EQ(g.helpContext(), 1010);
}

// Stands in for the application, which answers command enabling.
class CommandKeeper : public Group {
public:
    CommandKeeper() : Group(Rect(0, 0, 640, 480), 0) {}
    void disableCommand(uint16_t command) override { disabled.push_back(command); }
    // The answer is fixed and does not consult the disabled list, so each test line checks one
    // forwarded call by itself.
    bool commandEnabled(uint16_t command) override { return command != 1001; }
    std::vector<uint16_t> disabled;
};

TEST(TkViewCommands, ForwardToTheOwnerOrElseTheApplication) {
    CommandKeeper app;
    // A program-wide pointer to a local object: it has to be reset before app goes out of scope,
    // or later tests would follow a dangling pointer.
    theApplicationView = &app;
    View loose(Rect(0, 0, 10, 10), 0);
    loose.disableCommand(1001);
    EXPECT_EQ(app.disabled, (std::vector<uint16_t>{1001}));
    EXPECT_FALSE(loose.commandEnabled(1001));
    EXPECT_TRUE(loose.commandEnabled(1002));

    auto* owned = new View(Rect(0, 0, 10, 10), 0);
    auto* group = new Group(Rect(0, 0, 100, 100), 0);
    app.insert(group);
    group->insert(owned);
    // This view sits two levels below app, and its request must end up in the same list as the
    // ownerless one.
    owned->disableCommand(1003);
    EXPECT_EQ(app.disabled, (std::vector<uint16_t>{1001, 1003}));
    theApplicationView = nullptr;
    EXPECT_FALSE(loose.commandEnabled(1002)) << "nobody to ask";
}

}  // namespace
}  // namespace toolkit
