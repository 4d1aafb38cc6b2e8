/*
 * Exercises a ring of 32 event slots through its public calls: put at the tail, putFirst ahead of
 * the oldest event, take of the oldest and takeOfKind from the middle. Two helpers build key and
 * mouse events with known codes, so a test can queue a sequence and compare what comes out.
 * Several tests also read slots by index, which ties them to where the queue stores an event as
 * well as to the order it returns.
 */
#include "toolkit/core/EventQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace toolkit {
namespace {

Event key(uint16_t code) {
    Event e;
    e.kind = evKeyboard;
    e.code = code;
    return e;
}

Event mouse(uint16_t flags) {
    Event e;
    e.kind = evMouse;
    e.code = flags;
    // A fixed position, compared after takeOfKind to show that the whole event is handed over and
    // not just its code.
    e.where = Point(5, 6);
    return e;
}

TEST(TkEventQueue, DropsTheThirtyThirdAndKeepsOrder) {
    EventQueue q;
    // Code and time both follow i, so a lost, swapped or unstamped event shows up. The last key,
    // 0x1020, finds all 32 slots taken.
    for (int i = 0; i < 33; ++i) q.put(key(static_cast<uint16_t>(0x1000 + i)), static_cast<uint32_t>(i));
    EXPECT_EQ(q.count(), 32);
    Event e;
    for (int i = 0; i < 32; ++i) {
        ASSERT_TRUE(q.take(e));
        EXPECT_EQ(e.code, 0x1000 + i);
        EXPECT_EQ(e.time, static_cast<uint32_t>(i)) << "stamped when queued";
    }
    EXPECT_FALSE(q.take(e));
}

TEST(TkEventQueue, TakesOfKindFromTheMiddleLeavingOthersInOrder) {
    EventQueue q;
    q.put(key(0x1E61), 1);
    q.put(key(0x3062), 2);
    q.put(mouse(msLeftReleased), 3);
    q.put(key(0x2E63), 4);
    Event e;
    // The mouse event is third in line, so a search that looked only at the oldest event would
    // miss it.
    ASSERT_TRUE(q.takeOfKind(e, evMouse));
    EXPECT_EQ(e.code, msLeftReleased);
    EXPECT_EQ(e.where, Point(5, 6));
    EXPECT_FALSE(q.takeOfKind(e, evMouse));
    EXPECT_FALSE(q.takeOfKind(e, evCommand));
    for (uint16_t code : {0x1E61, 0x3062, 0x2E63}) {
        ASSERT_TRUE(q.take(e));
        EXPECT_EQ(e.code, code);
    }
    EXPECT_FALSE(q.take(e));
}

TEST(TkEventQueue, HoleIsFilledOnlyWhenTailReachesIt) {
    EventQueue q;
    q.put(key(1), 0);
    q.put(mouse(msLeftPressed), 0);  // slot 1, taken out below
    q.put(key(3), 0);
    Event e;
    ASSERT_TRUE(q.takeOfKind(e, evMouse));
    EXPECT_EQ(q.slot(1).kind, evNothing);

    q.put(key(4), 0);  // goes to slot 3, the tail, not the hole
    EXPECT_EQ(q.slot(3).code, 4);
    EXPECT_EQ(q.slot(1).kind, evNothing);

    for (uint16_t code : {1, 3, 4}) {  // taking skips the hole
        ASSERT_TRUE(q.take(e));
        EXPECT_EQ(e.code, code);
    }

    // Wrap the tail round: the hole at slot 1 is now free and refilled in turn.
    for (int i = 0; i < 30; ++i) q.put(key(static_cast<uint16_t>(100 + i)), 0);
    // The 30 keys start at slot 4: codes 100 to 127 fill slots 4 to 31, then 128 and 129 wrap
    // round to slots 0 and 1.
    EXPECT_EQ(q.slot(0).code, 100 + 28);
    EXPECT_EQ(q.slot(1).code, 100 + 29);
}

TEST(TkEventQueue, PutSkipsOccupiedSlotsAfterTakingFromTheMiddle) {
    EventQueue q;
    for (int i = 0; i < 32; ++i) q.put(i == 5 ? mouse(msLeftPressed) : key(static_cast<uint16_t>(i)), 0);
    Event e;
    ASSERT_TRUE(q.takeOfKind(e, evMouse));
    q.put(key(500), 0);  // the only free slot is the hole at 5
    EXPECT_EQ(q.slot(5).code, 500);
    EXPECT_EQ(q.count(), 32);
    q.put(key(501), 0);
    EXPECT_EQ(q.count(), 32) << "full again: dropped";
    // Slot 5 now holds the newest key, yet the oldest is still in slot 0, so code 0 comes out
    // first.
    ASSERT_TRUE(q.take(e));
    EXPECT_EQ(e.code, 0);
}

// An event handed back goes ahead of what is queued, wherever the oldest
// is; a full queue drops it.
TEST(TkEventQueue, PutFirstGoesAheadOfQueuedEvents) {
    struct Case {
        const char* what;
        int takenBefore;  // keys put and taken first, to move head along
        int queued;
        std::vector<uint16_t> order;
    };
    const Case cases[] = {
        {"empty", 0, 0, {900}},
        {"ahead of two", 0, 2, {900, 100, 101}},
        {"ahead of two, head moved", 3, 2, {900, 100, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventQueue q;
        Event e;
        for (int i = 0; i < c.takenBefore; ++i) q.put(key(1), 0);
        for (int i = 0; i < c.takenBefore; ++i) ASSERT_TRUE(q.take(e));
        for (int i = 0; i < c.queued; ++i) q.put(key(static_cast<uint16_t>(100 + i)), 0);
        q.putFirst(mouse(msLeftPressed), 7);
        std::vector<uint16_t> order;
        while (q.take(e)) {
            // The keys use codes 1, 100 and 101 here, so 900 can stand for the mouse event without
            // a clash.
            order.push_back(e.kind == evMouse ? 900 : e.code);
            if (e.kind == evMouse) {
                EXPECT_EQ(e.time, 7u);
            }
        }
        EXPECT_EQ(order, c.order);
    }
    EventQueue full;
    for (int i = 0; i < 32; ++i) full.put(key(static_cast<uint16_t>(i)), 0);
    full.putFirst(mouse(msLeftPressed), 0);
    Event e;
    ASSERT_TRUE(full.take(e));
    EXPECT_EQ(e.code, 0) << "a full queue drops it";
}

TEST(TkEventQueue, TakenSlotsAreClearedAndClearEmpties) {
    EventQueue q;
    q.put(key(7), 0);
    Event e;
    ASSERT_TRUE(q.take(e));
    EXPECT_EQ(q.slot(0).kind, evNothing);
    EXPECT_EQ(q.slot(0).code, 0);
    q.put(key(8), 0);
    q.clear();
    EXPECT_EQ(q.count(), 0);
    EXPECT_FALSE(q.take(e));
    // A marker value: a failed take must leave the caller's event as it was.
    e.code = 99;
    EXPECT_FALSE(q.takeOfKind(e, evKeyboard));
    EXPECT_EQ(e.code, 99) << "untouched when nothing is taken";
}

}  // namespace
}  // namespace toolkit
