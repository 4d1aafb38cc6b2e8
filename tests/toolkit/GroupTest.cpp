/*
 * Checks how a group links, selects, draws, sizes and runs its child views. Recording children
 * write their draws, deliveries and destruction to a shared Log, so the tests can compare whole
 * sequences. The child list runs from first at the back to last at the front; drawing follows it
 * in that direction, while walks and broadcasts go the other way. The modal tests pair a root that
 * hands out scripted events with a group that takes the command it receives as its end code.
 */
#include "toolkit/core/Group.h"

#include <gtest/gtest.h>

#include "tests/toolkit/TestViews.h"
#include "toolkit/core/ProgramViews.h"

namespace toolkit {
namespace {

using test::Delivery;
using test::Log;
using test::RecordingView;

Event make(uint16_t kind, uint16_t code, Point where = Point()) {
    Event e;
    e.kind = kind;
    e.code = code;
    e.where = where;
    return e;
}

// Follows next from the first child, so the names come out from back to front.
std::vector<std::string> labels(Group& g) {
    std::vector<std::string> out;
    for (View* v = g.first; v != nullptr; v = v->next) out.push_back(v->name);
    return out;
}

// Three selectable children with the same bounds, so only their order and selection tell them
// apart. They belong to the group while inserted; a test that removes one has to destroy it
// itself.
struct TkThreeChildren : ::testing::Test {
    void SetUp() override {
        // Set before the inserts, because a child takes over the group's visibility at the moment
        // it is inserted.
        group.state |= stVisible;
        for (auto [view, label] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}}) {
            *view = new RecordingView(log, label, Rect(0, 0, 50, 50), opSelectable);
            (*view)->setName(label);
            group.insert(*view);
        }
    }
    // Members are destroyed in reverse order, so the log declared here outlives the group whose
    // children write to it.
    Log log;
    Group group{Rect(0, 0, 200, 200), 0};
    RecordingView* a = nullptr;
    RecordingView* b = nullptr;
    RecordingView* c = nullptr;
};

TEST_F(TkThreeChildren, InsertLinksBackToFrontAndSelectsTheLast) {
    EXPECT_EQ(labels(group), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(group.first, a);
    EXPECT_EQ(group.last, c);
    EXPECT_EQ(a->prev, nullptr);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(group.current, c);
    EXPECT_TRUE(c->state & stSelected);
    EXPECT_FALSE(a->state & stSelected);
    EXPECT_FALSE(b->state & stSelected);
    for (View* v : {a, b, c}) {
        EXPECT_EQ(v->owner, &group);
        EXPECT_TRUE(v->state & stVisible) << "takes the group's visibility";
    }
    // Each is drawn on insertion, and the one it took the selection from
    // is drawn again before it, so that its look follows.
    EXPECT_EQ(log.drawn, (std::vector<std::string>{"a", "a", "b", "b", "c"}));

    // Coming to the front repaints the former current once, not twice.
    log.drawn.clear();
    // With this option, select also moves a to the front, which changes the order to b, c, a.
    a->options |= opTopSelect;
    a->select();
    EXPECT_EQ(log.drawn, (std::vector<std::string>{"c", "a"}));
    // An unselectable newcomer takes nothing, so nothing else is drawn.
    log.drawn.clear();
    group.insert(new RecordingView(log, "label"));
    EXPECT_EQ(log.drawn, (std::vector<std::string>{"label"}));
}

TEST_F(TkThreeChildren, WalksFrontToBackAndDrawsBackToFront) {
    std::vector<View*> visited;
    group.forEach([&](View* v) { visited.push_back(v); });
    EXPECT_EQ(visited, (std::vector<View*>{c, b, a}));

    visited.clear();
    EXPECT_EQ(group.firstThat([&](View* v) {
        // Records each view asked, to show that the search stops at the first match and never
        // reaches a.
        visited.push_back(v);
        return v == b;
    }),
              b);
    EXPECT_EQ(visited, (std::vector<View*>{c, b}));
    EXPECT_EQ(group.firstThat([](View*) { return false; }), nullptr);

    log.drawn.clear();
    group.drawSubViews(group.first, nullptr);
    EXPECT_EQ(log.drawn, (std::vector<std::string>{"a", "b", "c"}));
    log.drawn.clear();
    group.drawSubViews(b, nullptr);  // round the ring from b until back at b
    EXPECT_EQ(log.drawn, (std::vector<std::string>{"b", "c", "a"}));
    log.drawn.clear();
    // The second view marks where drawing stops and is not drawn itself, so from a to c gives a
    // and b.
    group.drawSubViews(a, c);
    EXPECT_EQ(log.drawn, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TkThreeChildren, NextAndPrevViewFormARing) {
    // The raw next and prev links end in null at the front and the back; these two calls wrap
    // round instead, so the front-most c is followed by a.
    EXPECT_EQ(a->nextView(), b);
    EXPECT_EQ(c->nextView(), a);
    EXPECT_EQ(a->prevView(), c);
    EXPECT_EQ(b->prevView(), a);
}

TEST_F(TkThreeChildren, RemovingTheCurrentSelectsTheOneBehind) {
    group.remove(c);
    // The current child c was also the front-most, so b, the next one behind it, takes over the
    // selection.
    EXPECT_EQ(group.current, b);
    EXPECT_TRUE(b->state & stSelected);
    EXPECT_EQ(group.last, b);
    EXPECT_EQ(b->next, nullptr);
    EXPECT_EQ(c->owner, nullptr);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(c->prev, nullptr);
    EXPECT_FALSE(c->state & stVisible);
    // Removal cleared the owner, so the group will no longer destroy this view and the test must.
    destroy(c);

    group.remove(a);  // the back-most, not current
    EXPECT_EQ(group.first, b);
    EXPECT_EQ(b->prev, nullptr);
    EXPECT_EQ(group.current, b);
    destroy(a);

    group.remove(b);  // the only child
    EXPECT_EQ(group.first, nullptr);
    EXPECT_EQ(group.last, nullptr);
    EXPECT_EQ(group.current, nullptr);
    destroy(b);
    EXPECT_EQ(log.destroyed, 3);
}

TEST_F(TkThreeChildren, SelectNextWrapsAndSkipsUnselectable) {
    b->options = 0;
    group.selectNext(true);  // from c forwards: a
    EXPECT_EQ(group.current, a);
    group.selectNext(true);  // skips b
    EXPECT_EQ(group.current, c);
    // Backwards from c the walk meets b first, passes over it as unselectable and stops at a.
    group.selectNext(false);
    EXPECT_EQ(group.current, a);
    EXPECT_TRUE(a->state & stSelected);
    EXPECT_FALSE(c->state & stSelected);

    // Now no child is selectable. setCurrent still accepts a, as it is told directly which child
    // to take, whereas selectNext has to search and finds none.
    a->options = c->options = 0;
    group.setCurrent(a, Group::normalSelect);
    group.selectNext(true);  // nothing else selectable: unchanged
    EXPECT_EQ(group.current, a);
}

TEST_F(TkThreeChildren, SetCurrentModesAndFocus) {
    // Focus reaches the current child only while the group itself is focused, so the bit is set
    // before any change of current.
    group.state |= stFocused;
    group.setCurrent(a, Group::normalSelect);
    EXPECT_TRUE(a->state & stSelected);
    EXPECT_TRUE(a->state & stFocused);
    EXPECT_FALSE(c->state & stSelected);
    EXPECT_FALSE(c->state & stFocused);

    // Focus moves to b although a keeps stSelected, so two children are selected at once after
    // this call.
    group.setCurrent(b, Group::enterSelect);  // the old current stays selected
    EXPECT_TRUE(a->state & stSelected);
    EXPECT_FALSE(a->state & stFocused);
    EXPECT_TRUE(b->state & stSelected);

    // The old current b loses its selection, but c is not given one. Entering with one mode and
    // leaving with the other would therefore bring current back to a view whose stSelected had
    // stayed set throughout.
    group.setCurrent(c, Group::leaveSelect);  // the new one is not selected
    EXPECT_FALSE(b->state & stSelected);
    EXPECT_FALSE(c->state & stSelected);
    EXPECT_TRUE(c->state & stFocused);
    EXPECT_EQ(group.current, c);
}

TEST_F(TkThreeChildren, DestroyingTheGroupDestroysEveryChild) {
    auto* outer = new Group(Rect(0, 0, 10, 10), 0);
    outer->insert(new RecordingView(log, "x"));
    outer->insert(new RecordingView(log, "y"));
    destroy(outer);
    EXPECT_EQ(log.destroyed, 2);
}

// The routing order of one event through three kinds of children.
struct TkRouting : ::testing::Test {
    void SetUp() override {
        group.state |= stVisible;
        pre = new RecordingView(log, "pre", Rect(0, 0, 50, 50), opPreProcess);
        post = new RecordingView(log, "post", Rect(0, 0, 50, 50), opPostProcess);
        focused = new RecordingView(log, "focused", Rect(0, 0, 50, 50), opSelectable | opPostProcess);
        plain = new RecordingView(log, "plain", Rect(0, 0, 50, 50), 0);
        group.insert(pre);
        group.insert(focused);
        group.insert(post);
        group.insert(plain);
        // Starts each test with an empty record, so that only the events it sends are compared.
        log.deliveries.clear();
    }
    Log log;
    Group group{Rect(0, 0, 200, 200), 0};
    RecordingView* pre = nullptr;
    RecordingView* post = nullptr;
    RecordingView* focused = nullptr;
    RecordingView* plain = nullptr;
};

TEST_F(TkRouting, FocusedKindsGoThroughThreePhases) {
    for (uint16_t kind : {evKeyboard, evCommand}) {
        log.deliveries.clear();
        Event e = make(kind, 0x1234);
        group.handleEvent(e);
        // The numbers 0, 1 and 2 are the phases before, at and after the current child. Within the
        // last phase the walk goes front to back, so post, inserted later, comes before focused.
        // The plain child gets nothing.
        EXPECT_EQ(log.deliveries, (std::vector<Delivery>{{"pre", 0, kind, 0x1234},
                                                         {"focused", 1, kind, 0x1234},
                                                         {"post", 2, kind, 0x1234},
                                                         {"focused", 2, kind, 0x1234}}));
        EXPECT_EQ(e.kind, kind) << "nobody consumed it";
    }
}

TEST_F(TkRouting, ConsumptionStopsDelivery) {
    pre->consumeKind = evKeyboard;
    Event e = make(evKeyboard, kbEnter);
    group.handleEvent(e);
    EXPECT_EQ(log.deliveries, (std::vector<Delivery>{{"pre", 0, evKeyboard, kbEnter}}));
    EXPECT_EQ(e.kind, evNothing);
    // A consumed event names its consumer in info, which lets the sender find out who took it.
    EXPECT_EQ(e.info, pre);

    log.deliveries.clear();
    focused->consumeKind = evCommand;
    // Built anew, because consumption has turned the old event into evNothing.
    e = make(evCommand, cmOk);
    group.handleEvent(e);
    EXPECT_EQ(log.deliveries, (std::vector<Delivery>{{"pre", 0, evCommand, cmOk}, {"focused", 1, evCommand, cmOk}}));
}

TEST_F(TkRouting, EventMaskFiltersKinds) {
    // The mask applies in both phases the focused child takes part in, so it vanishes from phase 1
    // and from phase 2.
    focused->eventMask = evDefaultMask;  // no keys
    Event e = make(evKeyboard, kbTab);
    group.handleEvent(e);
    EXPECT_EQ(log.deliveries, (std::vector<Delivery>{{"pre", 0, evKeyboard, kbTab}, {"post", 2, evKeyboard, kbTab}}));
}

TEST_F(TkRouting, BroadcastsReachEveryChildFrontToBackUntilConsumed) {
    Event e = make(evBroadcast, cmCommandEnabled);
    group.handleEvent(e);
    // Broadcasts ignore the options and the current child: even plain gets one, and all four
    // report phase 1.
    EXPECT_EQ(log.deliveries, (std::vector<Delivery>{{"plain", 1, evBroadcast, cmCommandEnabled},
                                                     {"post", 1, evBroadcast, cmCommandEnabled},
                                                     {"focused", 1, evBroadcast, cmCommandEnabled},
                                                     {"pre", 1, evBroadcast, cmCommandEnabled}}));
    log.deliveries.clear();
    post->consumeKind = evBroadcast;
    e = make(evBroadcast, cmCommandEnabled);
    group.handleEvent(e);
    // The front-most plain sees it first, then post consumes it, so focused and pre are never
    // reached.
    EXPECT_EQ(log.deliveries.size(), 2u);
    EXPECT_EQ(e.info, post);
}

TEST_F(TkRouting, DisabledChildGetsBroadcastsOnly) {
    focused->state |= stDisabled;
    pre->state |= stDisabled;
    Event e = make(evCommand, cmOk);
    group.handleEvent(e);
    EXPECT_EQ(log.deliveries, (std::vector<Delivery>{{"post", 2, evCommand, cmOk}}));

    log.deliveries.clear();
    e = make(evBroadcast, cmDefault);
    group.handleEvent(e);
    // The two disabled children are counted here too, since being disabled does not hold back a
    // broadcast.
    EXPECT_EQ(log.deliveries.size(), 4u);

    log.deliveries.clear();
    e = make(evMouse, msLeftPressed, Point(10, 10));
    // From the front the order is plain, post, focused, pre. Hiding the first two leaves the
    // disabled focused child on top at the pointer.
    plain->state &= static_cast<uint16_t>(~stVisible);
    post->state &= static_cast<uint16_t>(~stVisible);
    group.handleEvent(e);  // the front-most visible one under it is disabled
    EXPECT_TRUE(log.deliveries.empty());
}

TEST(TkGroupMouse, GoesOnlyToTheFrontMostVisibleChildUnderThePointer) {
    Log log;
    Group group(Rect(10, 10, 300, 300), 0);
    group.state |= stVisible;
    auto* back = new RecordingView(log, "back", Rect(0, 0, 100, 100));
    auto* middle = new RecordingView(log, "middle", Rect(50, 50, 100, 100));
    auto* hidden = new RecordingView(log, "hidden", Rect(0, 0, 200, 200));
    group.insert(back);
    group.insert(middle);
    group.insert(hidden);
    // It is in front and covers both others, so it would catch the hits if visibility were not
    // checked.
    hidden->hide();

    // Screen positions lose the group's origin first: (70, 70) becomes (60, 60), inside both
    // children, and the front one wins. (60, 30) becomes (50, 20), which is above middle and so
    // falls to back. (159, 159) becomes (149, 149), 99 from the corner of middle; that equals its
    // extent, and the far edge does not count as a hit.
    const struct {
        Point where;  // screen pixels: the group sits at (10, 10)
        const char* expected;
    } cases[] = {{{70, 70}, "middle"},  {{30, 30}, "back"}, {{109, 109}, "middle"},
                 {{159, 159}, nullptr}, {{5, 5}, nullptr},  {{60, 30}, "back"}};
    for (const auto& c : cases) {
        log.deliveries.clear();
        Event e = make(evMouse, msLeftPressed, c.where);
        group.handleEvent(e);
        if (c.expected == nullptr) {
            EXPECT_TRUE(log.deliveries.empty()) << c.where.x << "," << c.where.y;
        } else {
            ASSERT_EQ(log.deliveries.size(), 1u) << c.where.x << "," << c.where.y;
            EXPECT_EQ(log.deliveries[0].view, c.expected);
            // A mouse event is delivered once, in the focused phase, although none of these
            // children need be current.
            EXPECT_EQ(log.deliveries[0].phase, Group::phFocused);
        }
    }
}

TEST(TkGroupState, PassesInheritedBitsDownAndFocusToTheCurrent) {
    Log log;
    Group group(Rect(0, 0, 100, 100), 0);
    auto* x = new RecordingView(log, "x", Rect(0, 0, 10, 10), opSelectable);
    auto* y = new RecordingView(log, "y", Rect(0, 0, 10, 10), opSelectable);
    group.insert(x);
    group.insert(y);
    // Active and dragging are handed down to both children, whichever of them is current.
    group.setState(stActive | stDragging, true, false);
    EXPECT_EQ(x->state & (stActive | stDragging), stActive | stDragging);
    EXPECT_EQ(y->state & (stActive | stDragging), stActive | stDragging);
    // The child inserted last, y, is current, so it alone receives the focus.
    group.setState(stFocused, true, false);
    EXPECT_TRUE(y->state & stFocused);
    EXPECT_FALSE(x->state & stFocused) << "only the current child is focused";
    group.setState(stModal, true, false);
    EXPECT_FALSE(y->state & stModal) << "not an inherited bit";
}

TEST(TkGroupSize, ChildrenFollowByTheirGrowMode) {
    Group outer(Rect(0, 0, 640, 480), 0);
    auto* group = new Group(Rect(10, 10, 300, 200), 0);
    outer.insert(group);
    auto* grower = new View(Rect(0, 0, 100, 100), 0);
    grower->growMode.growX = grower->growMode.growY = 1;
    auto* mover = new View(Rect(20, 30, 50, 50), 0);
    mover->growMode.moveY = 1;
    auto* still = new View(Rect(5, 5, 50, 50), 0);
    group->insert(grower);
    group->insert(mover);
    group->insert(still);

    group->growBy(10, 5);
    // An extent is the size less one: 300 by 200 gives (299, 199), and growing by (10, 5) makes it
    // (309, 204).
    EXPECT_EQ(group->extent, Point(309, 204));
    EXPECT_EQ(grower->extent, Point(109, 104));
    // Only moveY is set, so the origin goes from y 30 to 35 while x and the size stay put.
    EXPECT_EQ(mover->origin, Point(20, 35));
    EXPECT_EQ(mover->extent, Point(49, 49));
    EXPECT_EQ(still->origin, Point(5, 5));
}

TEST(TkGroupInsert, CentresWithArithmeticShift) {
    Group group(Rect(0, 0, 101, 50), 0);
    auto* v = new View(Rect(3, 4, 30, 20), 0);
    v->options = opCentreX | opCentreY;
    group.insert(v);
    EXPECT_EQ(v->origin, Point(35, 15));  // (100 - 29) >> 1, (49 - 19) >> 1
    auto* wide = new View(Rect(0, 0, 120, 10), 0);
    wide->options = opCentreX;
    group.insert(wide);
    // The difference is -19. The shift gives -10, where a division by two would give -9 and place
    // the view one pixel further right.
    EXPECT_EQ(wide->origin.x, -10);  // (100 - 119) >> 1 rounds down
}

// Refuses a single command and reports a minimum size above that of an empty group, so its effect
// on the group's answers can be told apart.
class Refusing : public View {
public:
    Refusing(uint16_t refused) : View(Rect(0, 0, 30, 30), 0), refused_(refused) {}
    bool valid(uint16_t command) override {
        ++asked;
        return command != refused_;
    }
    Point minSize() override { return Point(40, 25); }
    int asked = 0;

private:
    uint16_t refused_;
};

TEST(TkGroupValid, RefusedByAnyChildAndMinSizeIsTheLargest) {
    Group group(Rect(0, 0, 100, 100), 0);
    EXPECT_EQ(group.minSize(), Point(20, 20));
    group.insert(new View(Rect(0, 0, 10, 10), 0));
    auto* refusing = new Refusing(cmOk);
    group.insert(refusing);
    EXPECT_FALSE(group.valid(cmOk));
    // A plain view and the refusing one both agree to this command, so the group does too.
    EXPECT_TRUE(group.valid(cmCancel));
    EXPECT_EQ(group.minSize(), Point(40, 25));
}

// A root that feeds a script of events and then keeps stopping commands,
// so a loop that fails to end fails the test instead of hanging it.
constexpr uint16_t cmTestStop = 1999;

class ScriptedRoot : public Group {
public:
    ScriptedRoot() : Group(Rect(0, 0, 640, 480), 0) {}
    void getEvent(Event& event) override {
        ++fetched;
        if (script.empty()) {
            // An Ender takes this as its end code, so a run that outlives its script returns 1999
            // and fails the comparison in the test.
            event = make(evCommand, cmTestStop);
            return;
        }
        event = script.front();
        script.erase(script.begin());
    }
    std::vector<Event> script;
    int fetched = 0;
};

// Ends its modal run with the command it receives, as dialogs do.
class Ender : public Group {
public:
    Ender(uint16_t refused = 0) : Group(Rect(0, 0, 100, 100), 0), refused_(refused) { options = opSelectable; }
    void handleEvent(Event& event) override {
        Group::handleEvent(event);
        if (event.kind == evCommand) {
            // Looked at during the run, because execView puts both the global and the state bit
            // back before it returns.
            sawModal = sawModal || (theModalView == this && (state & stModal));
            endState = event.code;
            clearEvent(event);
        }
    }
    bool valid(uint16_t command) override {
        ++validAsked;
        // The count goes up on every question, and the children are asked only if this view does
        // not refuse first.
        return command != refused_ && Group::valid(command);
    }
    bool sawModal = false;
    int validAsked = 0;

private:
    uint16_t refused_;
};

TEST(TkGroupExecute, RefusedEndCodeKeepsLooping) {
    ScriptedRoot root;
    auto* ender = new Ender(cmCancel);
    // The ender has no events of its own: its loop fetches them through its owner, so it must be
    // inserted before it runs.
    root.insert(ender);
    root.script = {make(evCommand, cmCancel), make(evCommand, cmCancel), make(evCommand, cmOk)};
    EXPECT_EQ(ender->execute(), cmOk);
    // Each end code is put to valid once: two refused cancels send the loop back for another
    // event, and the accepted cmOk ends it. That makes three questions and three fetches.
    EXPECT_EQ(ender->validAsked, 3);
    EXPECT_EQ(root.fetched, 3);
}

// Two selectable children in a scripted root. After setup b is in front and current, which is the
// state a modal run starts from.
struct TkExecView : ::testing::Test {
    void SetUp() override {
        root.state |= stVisible;
        for (auto [view, label] : {std::pair{&a, "a"}, {&b, "b"}}) {
            *view = new RecordingView(log, label, Rect(0, 0, 50, 50), opSelectable);
            root.insert(*view);
        }
    }
    Log log;
    ScriptedRoot root;
    RecordingView* a = nullptr;
    RecordingView* b = nullptr;
};

TEST_F(TkExecView, WithoutOwnerInsertsForTheRunAndRemovesAfter) {
    auto* dialog = new Ender;
    root.script = {make(evCommand, cmYes)};
    // Any non-null value would do. It is only compared, to show that the run puts the former value
    // back instead of leaving null.
    View* modalBefore = reinterpret_cast<View*>(&root);
    theModalView = modalBefore;
    EXPECT_EQ(root.execView(dialog), cmYes);
    EXPECT_TRUE(dialog->sawModal);
    EXPECT_EQ(theModalView, modalBefore) << "restored";
    EXPECT_EQ(dialog->owner, nullptr);
    EXPECT_FALSE(dialog->state & stModal);
    EXPECT_EQ(dialog->options, opSelectable);
    EXPECT_EQ(root.current, b) << "the nearest selectable child behind it";
    EXPECT_EQ(root.last, b);
    EXPECT_TRUE(root.state & stVisible);
    EXPECT_TRUE(b->state & stVisible);
    // The variable is global, and a later test expects to find null after its own run.
    theModalView = nullptr;
    destroy(dialog);
}

TEST_F(TkExecView, WithOwnerRestoresTheSavedCurrent) {
    auto* dialog = new Ender;
    // A second option besides opSelectable, so that the check below covers the whole word and not
    // one bit.
    dialog->options = opSelectable | opPreProcess;
    root.insert(dialog);
    root.setCurrent(a, Group::normalSelect);
    root.script = {make(evCommand, cmNo)};
    EXPECT_EQ(root.execView(dialog), cmNo);
    EXPECT_TRUE(dialog->sawModal);
    EXPECT_EQ(dialog->owner, &root);
    // The child just behind the dialog is b, so finding a here shows that the earlier current was
    // remembered and not searched for afresh.
    EXPECT_EQ(root.current, a);
    EXPECT_EQ(dialog->options, opSelectable | opPreProcess);
    EXPECT_TRUE(root.state & stVisible);
    EXPECT_TRUE(dialog->state & stVisible);
    EXPECT_EQ(theModalView, nullptr);
}

TEST_F(TkExecView, NullViewGivesZero) { EXPECT_EQ(root.execView(nullptr), 0); }

}  // namespace
}  // namespace toolkit
