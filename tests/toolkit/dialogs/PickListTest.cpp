/*
 * Checks the sorted entry list and the pick list that shows it beside a scroll bar. Keys go
 * straight into the list's handler and its broadcasts are then taken from the event queue; clicks
 * go through the host and the desktop, and the broadcasts are read from what the root recorded.
 * Focus, first visible row and bar value are compared after the input, since the list has to keep
 * them in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/dialogs/DirEntry.h"
#include "toolkit/dialogs/PickList.h"

namespace toolkit {
namespace {

constexpr PickListColours listColours = {15, 8, 1, 14};
constexpr uint16_t paper = 7;

// The names start at F100, so all have three digits and byte order equals counting order: entry i
// is row i.
DirEntryList numbered(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("F" + std::to_string(100 + i));
    DirEntryList list;
    list.assign(names);
    return list;
}

TEST(DirEntryList, KeepsByteOrderWithEqualNamesSideBySide) {
    DirEntryList list;
    for (const char* name : {"b", "B", "..", "A", "AB", ".", "A", "\x82", "a"}) list.insert(name);
    std::vector<std::string> order;
    for (size_t i = 0; i < list.size(); ++i) order.push_back(list[i].text);
    const std::vector<std::string> expected = {".", "..", "A", "A", "AB", "B", "a", "b", "\x82"};
    EXPECT_EQ(order, expected);
    DirEntryList assigned;
    // Filling the list in one go must give the same order as inserting name by name. The byte 0x82
    // comes last, so bytes compare as unsigned.
    assigned.assign({"b", "B", "..", "A", "AB", ".", "A", "\x82", "a"});
    for (size_t i = 0; i < assigned.size(); ++i) EXPECT_EQ(assigned[i].text, expected[i]);
    EXPECT_EQ(assigned.at(-1), nullptr);
    EXPECT_EQ(assigned.at(9), nullptr);
}

class PickListTest : public test::DeskFixture {
protected:
    // A list in the desktop with its bar, as the file dialog places them.
    PickList* make(const DirEntryList& list) {
        // The bar is made first because the list's constructor takes it. The list refers to the
        // caller's entries by address, so they must outlive its use.
        bar = new ScrollBar(Rect(132, 120, 14, 174), paper, {15, 8, 8, 15, 0, 8});
        auto* picks = new PickList(Rect(20, 120, 110, 174), paper, listColours, &list, 10, bar);
        desk->insert(picks);
        desk->insert(bar);
        picks->select();
        return picks;
    }
    // The event must come back as evNothing even when the key cannot move the focus, such as Up on
    // the first entry.
    void key(PickList* picks, uint16_t code) {
        Event e;
        e.kind = evKeyboard;
        e.code = code;
        picks->handleEvent(e);
        EXPECT_EQ(e.kind, evNothing) << std::hex << code;
    }
    // The broadcasts the list queued, in order.
    std::vector<uint16_t> queued(PickList* picks) {
        // Taking the events empties the queue, so a call also serves to discard what making the
        // list has queued.
        std::vector<uint16_t> codes;
        Event e;
        while (eventQueue().take(e)) {
            EXPECT_EQ(e.info, picks);
            codes.push_back(e.code);
        }
        return codes;
    }
    // What the list announced among the broadcasts the root heard.
    std::vector<uint16_t> heard(PickList* picks) {
        std::vector<uint16_t> codes;
        for (const auto& b : root.broadcasts)
            if (b.info == picks && (b.code == cmListFocusChanged || b.code == cmListItemChosen))
                codes.push_back(b.code);
        root.broadcasts.clear();
        return codes;
    }
    ScrollBar* bar = nullptr;
};

TEST_F(PickListTest, TheBarsRangeFollowsTheCount) {
    struct Case {
        int count;
        int max;
        int pageStep;
        int focused;
        bool selectable;
    };
    // The list is 174 high, which is 4 plus ten rows of 17. The bar's range is the count less
    // those ten rows, 25 - 10 = 15, and never below 0. A page is one less than the rows in use: 3
    // entries give 2.
    const Case cases[] = {{0, 0, 1, -1, false}, {3, 0, 2, 0, true}, {10, 0, 9, 0, true}, {25, 15, 9, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const DirEntryList list = numbered(c.count);
        PickList* picks = make(list);
        EXPECT_EQ(picks->count, c.count);
        EXPECT_EQ(bar->max, c.max);
        if (c.count > 0) {
            EXPECT_EQ(bar->pageStep, c.pageStep);
        }
        EXPECT_EQ(picks->focused, c.focused);
        EXPECT_EQ((picks->options & opSelectable) != 0, c.selectable);
        destroy(picks);
        destroy(bar);
    }
}

TEST_F(PickListTest, KeysMoveTheFocusAndPageTheWindow) {
    const DirEntryList list = numbered(25);
    PickList* picks = make(list);
    queued(picks);
    struct Step {
        uint16_t key;
        int focused;
        int top;
    };
    // A page key goes first to the edge of the window, then nine rows further. PgUp from 23 with
    // top 15 stops at 15, and the next one reaches 6. PgDn from 18 would reach 27 and is held at
    // 24, the last entry.
    const Step steps[] = {
        {kbPgDn, 9, 0},   {kbPgDn, 18, 9}, {kbPgDn, 24, 15}, {kbPgDn, 24, 15}, {kbUp, 23, 15},
        {kbPgUp, 15, 15}, {kbPgUp, 6, 6},  {kbUp, 5, 5},     {kbHome, 0, 0},   {kbUp, 0, 0},
        {kbDown, 1, 0},   {kbEnd, 24, 15}, {kbHome, 0, 0},   {kbDown, 1, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << std::hex << s.key << std::dec << " to " << s.focused);
        const int before = picks->focused;
        key(picks, s.key);
        EXPECT_EQ(picks->focused, s.focused);
        EXPECT_EQ(picks->top, s.top);
        EXPECT_EQ(bar->value, s.top);
        const std::vector<uint16_t> expected =
            before == s.focused ? std::vector<uint16_t>{} : std::vector<uint16_t>{cmListFocusChanged};
        EXPECT_EQ(queued(picks), expected);
    }
    key(picks, kbEnter);
    EXPECT_EQ(queued(picks), std::vector<uint16_t>{cmListItemChosen});
}

TEST_F(PickListTest, AFocusScrolledOutOfSightIsBroughtBackByTheNextKey) {
    const DirEntryList list = numbered(40);
    PickList* picks = make(list);
    // The bar moved the window to rows 20..29; the focus stayed on 0.
    bar->value = 20;
    picks->scrolled();
    EXPECT_EQ(picks->top, 20);
    // Down counts from the focused entry, not from the first visible one. Entry 1 lies above the
    // window, so the window moves up just far enough to start with it.
    key(picks, kbDown);
    EXPECT_EQ(picks->focused, 1);
    EXPECT_EQ(picks->top, 1);
}

TEST_F(PickListTest, ClicksFocusAndASecondClickChooses) {
    const DirEntryList list = numbered(25);
    PickList* picks = make(list);
    desk->drawView();
    heard(picks);
    // Rows are 17 pixels apart from 4 below the list's top (desktop at row 30).
    const int x = 60;
    // This is y 210, five pixels into row 3, which starts at 154 + 51 = 205.
    const int row3 = 30 + 120 + 4 + 3 * 17 + 5;
    click(x, row3, 1);
    deliverAll();
    EXPECT_EQ(picks->focused, 3);
    // The list was just focused: this click only focuses.
    EXPECT_EQ(heard(picks), std::vector<uint16_t>{cmListFocusChanged});
    // Choosing is announced first, and a focus change follows although the focus stays on 3.
    click(x, row3, 4);
    deliverAll();
    EXPECT_EQ(picks->focused, 3);
    EXPECT_EQ(heard(picks), (std::vector<uint16_t>{cmListItemChosen, cmListFocusChanged}));
    // The focused row of the selected list is drawn on the item colour.
    EXPECT_EQ(pixel(120, 30 + 120 + 2 + 3 * 17 + 1), listColours[2]);
    EXPECT_EQ(pixel(120, 30 + 120 + 2 + 2 * 17 + 1), paper);
    // Below the last entry nothing happens.
    const DirEntryList few = numbered(2);
    picks->list = &few;
    // With two entries the old focus of 3 no longer exists; it ends on the last entry, 1, without
    // a broadcast.
    picks->update();
    click(x, row3, 7);
    deliverAll();
    EXPECT_EQ(picks->focused, 1);
    EXPECT_TRUE(heard(picks).empty());
}

}  // namespace
}  // namespace toolkit
