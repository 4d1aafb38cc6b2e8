#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/ControlGroup.h"
#include "toolkit/controls/ControlItem.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/ProgramViews.h"

namespace toolkit {
namespace {

constexpr FrameColours frameColours = {15, 11, 15, 10, 11};
// Every role its own colour, so a pixel tells which one drew it.
constexpr ControlItemColours itemColours = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
constexpr uint16_t background = 13;
constexpr uint16_t groupColour = 14;
constexpr uint16_t cmFirst = 1001;

// A view that takes the focus and, like an editor, every plain letter.
class LetterSink : public View {
public:
    LetterSink() : View(Rect(10, 150, 60, 20), 2) {
        options = opSelectable;
        eventMask |= evKeyboard;
    }
    void handleEvent(Event& event) override {
        View::handleEvent(event);
        if (event.kind == evKeyboard && (event.code & 0xFF) >= 'a') clearEvent(event);
    }
};

class TkControls : public test::DeskFixture {
protected:
    TkControls() { theApplicationView = &root; }
    ~TkControls() override { theApplicationView = nullptr; }

    // A dialog on the desktop with one group of three items of `Kind`,
    // titled "~A~lpha", "~B~eta", "~G~amma", commands 1001..1003.
    template <class Kind>
    void build(bool withSink = false) {
        desk->insert(dialog);
        group = new ControlGoup(Rect(10, 10, 200, 120), groupColour, 15, 11, 0, "Choices", 0);
        const char* titles[] = {"~A~lpha", "~B~eta", "~G~amma"};
        for (int i = 0; i < 3; ++i) {
            items[i] = new Kind(Rect(8, 28 + 24 * i, 150, 20), background, itemColours, titles[i],
                                static_cast<uint16_t>(cmFirst + i), 0, 0);
            group->insert(items[i]);
        }
        dialog->insert(group);
        if (withSink) {
            sink = new LetterSink;
            dialog->insert(sink);
        }
        root.broadcasts.clear();
    }
    Point screenOf(View* v) { return v->owner->makeGlobal(v->origin); }
    void clickOn(View* v, int tick) {
        const Point p = screenOf(v);
        click(p.x + 4, p.y + 4, tick);
        deliverAll();
    }
    void key(uint16_t code) {
        Event e;
        e.kind = evKeyboard;
        e.code = code;
        root.handleEvent(e);
    }
    std::vector<uint16_t> values() const { return {items[0]->value, items[1]->value, items[2]->value}; }
    // Broadcasts to the application of the items' commands, with the group as info.
    std::vector<uint16_t> announced() const {
        std::vector<uint16_t> out;
        for (const auto& b : root.broadcasts)
            if (b.code >= cmFirst && b.code < cmFirst + 3 && b.info == group) out.push_back(b.code);
        return out;
    }
    int count(View* v, int colourIndex) {
        const Point p = screenOf(v);
        int n = 0;
        for (int y = p.y; y <= p.y + v->extent.y; ++y)
            for (int x = p.x; x <= p.x + v->extent.x; ++x) n += pixel(x, y) == colourIndex;
        return n;
    }

    Dialog* dialog = new Dialog(Rect(100, 60, 320, 260), 10, "Items", frameColours);
    ControlGoup* group = nullptr;
    ControlItem* items[3] = {};
    LetterSink* sink = nullptr;
};

TEST_F(TkControls, ClickingACheckBoxFlipsItAndTellsTheApplicationEachTime) {
    build<CheckBox>();
    clickOn(items[1], 2);
    EXPECT_EQ(values(), (std::vector<uint16_t>{0, 1, 0}));
    clickOn(items[1], 6);
    EXPECT_EQ(values(), (std::vector<uint16_t>{0, 0, 0}));
    EXPECT_EQ(announced(), (std::vector<uint16_t>{cmFirst + 1, cmFirst + 1}));
    EXPECT_EQ(group->current, items[1]);
}

TEST_F(TkControls, RadioButtonsStayExclusive) {
    build<RadioButton>();
    // Inserted all off: the group switched on the one that was current.
    EXPECT_EQ(values(), (std::vector<uint16_t>{1, 0, 0}));
    clickOn(items[2], 2);
    EXPECT_EQ(values(), (std::vector<uint16_t>{0, 0, 1}));
    // Pressing the chosen one again keeps it chosen and still tells.
    clickOn(items[2], 6);
    EXPECT_EQ(values(), (std::vector<uint16_t>{0, 0, 1}));
    key(altCode('B'));
    EXPECT_EQ(values(), (std::vector<uint16_t>{0, 1, 0}));
    EXPECT_EQ(announced(), (std::vector<uint16_t>{cmFirst + 2, cmFirst + 2, cmFirst + 1}));
    // Taking the chosen one away chooses the group's current one.
    destroy(items[1]);
    items[1] = nullptr;
    EXPECT_EQ(items[0]->value + items[2]->value, 1);
    EXPECT_EQ(static_cast<ControlItem*>(group->current)->value, 1);
    items[1] = items[0];  // keep values() readable
}

TEST_F(TkControls, KeysMoveTheFocusAndPress) {
    build<CheckBox>(true);
    group->select();
    items[0]->select();
    struct Case {
        const char* what;
        uint16_t key;
        ControlItem* focusAfter;
        std::vector<uint16_t> valuesAfter;
    };
    const Case cases[] = {
        {"Space presses the focused item", ' ', items[0], {1, 0, 0}},
        {"Enter does not", kbEnter, items[0], {1, 0, 0}},
        {"Down moves without pressing", kbDown, items[1], {1, 0, 0}},
        {"Down on the last wraps", kbDown, items[2], {1, 0, 0}},
        {"", kbDown, items[0], {1, 0, 0}},
        {"Up on the first goes to the last", kbUp, items[2], {1, 0, 0}},
        {"a plain letter presses in the dialog's post-process phase", 'b', items[1], {1, 1, 0}},
        {"Alt and the letter presses", altCode('G'), items[2], {1, 1, 1}},
    };
    for (const Case& c : cases) {
        key(c.key);
        EXPECT_EQ(group->current, c.focusAfter) << c.what;
        EXPECT_TRUE(c.focusAfter->state & stFocused) << c.what;
        EXPECT_EQ(values(), c.valuesAfter) << c.what;
    }
    // With an editor-like view focused the plain letter never gets past it;
    // Alt and the letter still does.
    sink->select();
    key('a');
    EXPECT_EQ(items[0]->value, 1);
    key(altCode('A'));
    EXPECT_EQ(items[0]->value, 0);
    EXPECT_EQ(group->current, items[0]);
}

TEST_F(TkControls, AnItemWhoseCommandIsDisabledIsGreyAndDeaf) {
    build<CheckBox>(true);
    root.disableCommand(cmFirst + 1);
    EXPECT_GT(count(items[1], itemColours[7]), 0);
    EXPECT_EQ(count(items[1], itemColours[5]), 0);
    clickOn(items[1], 2);
    key(altCode('B'));
    EXPECT_EQ(items[1]->value, 0);
    // Tab walks past it.
    items[0]->select();
    group->selectNext(true);
    EXPECT_EQ(group->current, items[2]);
    root.enableCommand(cmFirst + 1);
    EXPECT_EQ(count(items[1], itemColours[7]), 0);
    key(altCode('B'));
    EXPECT_EQ(items[1]->value, 1);
}

TEST_F(TkControls, APresetChangesTheValueQuietly) {
    build<CheckBox>();
    const Point p = screenOf(items[0]);
    const std::vector<uint8_t> before(machine().video().page(0), machine().video().page(0) + 640 * 480);
    items[0]->press(false);
    EXPECT_EQ(items[0]->value, 1);
    EXPECT_TRUE(root.broadcasts.empty());
    for (int y = p.y; y <= p.y + items[0]->extent.y; ++y)
        for (int x = p.x; x <= p.x + items[0]->extent.x; ++x)
            ASSERT_EQ(pixel(x, y), before[y * 640 + x]) << x << "," << y;
}

// The marks of 16-row cells in an item 20 pixels high: the box's side is
// 10 from (7, 4), the diamond's 13 from (5, 3) with its centre at (11, 9).
TEST_F(TkControls, MarksShowTheValueInTheFocusColours) {
    struct Case {
        bool radio;
        bool on;
        bool focused;
        Point inside;  // a pixel inside the mark, relative to the item
        int expected;
    };
    const Case cases[] = {
        {false, false, false, {11, 9}, background},
        {false, true, false, {11, 9}, itemColours[2]},
        {false, true, true, {11, 9}, itemColours[4]},
        {false, false, true, {11, 9}, itemColours[0]},
        {true, false, false, {11, 9}, background},
        {true, true, false, {11, 9}, itemColours[2]},
        {true, true, true, {11, 9}, itemColours[4]},
        // The diamond's left vertex: light when off, shadow when on.
        {true, false, false, {5, 9}, itemColours[1]},
        {true, true, false, {5, 9}, itemColours[2]},
        {true, true, true, {5, 9}, itemColours[4]},
        // The box's top-left edge: light raised, shadow sunken.
        {false, false, false, {7, 4}, itemColours[1]},
        {false, true, false, {7, 4}, itemColours[2]},
    };
    desk->insert(dialog);
    auto* plain = new PlainControlGroup(Rect(10, 10, 200, 100), groupColour);
    dialog->insert(plain);
    for (const Case& c : cases) {
        ControlItem* item = c.radio
                                ? static_cast<ControlItem*>(new RadioButton(Rect(8, 8, 150, 20), background,
                                                                            itemColours, "~O~ne", cmFirst, 0, 0))
                                : new CheckBox(Rect(8, 8, 150, 20), background, itemColours, "~O~ne", cmFirst, 0, 0);
        // Set after the insertion, which chooses a lone radio button.
        plain->insert(item);
        item->value = c.on ? 1 : 0;
        item->setState(stFocused, c.focused, false);
        item->drawView();
        const Point p = screenOf(item);
        EXPECT_EQ(pixel(p.x + c.inside.x, p.y + c.inside.y), c.expected)
            << (c.radio ? "radio" : "box") << " on " << c.on << " focused " << c.focused << " at " << c.inside.x << ","
            << c.inside.y;
        // The hot letter starts at x 24, in its own colour.
        EXPECT_GT(count(item, c.focused ? itemColours[9] : itemColours[6]), 0);
        destroy(item);
    }
}

TEST_F(TkControls, TheGroupDrawsItsTitleBandInsideTheBevel) {
    build<CheckBox>();
    const Point g = screenOf(group);
    // Rows h + 3 and h + 4 of the strip are the shadow band, h + 5 the light line.
    EXPECT_EQ(pixel(g.x + 10, g.y + 19), 11);
    EXPECT_EQ(pixel(g.x + 10, g.y + 20), 11);
    EXPECT_EQ(pixel(g.x + 10, g.y + 21), 15);
    // Sunken: the top-left ring is the shadow.
    EXPECT_EQ(pixel(g.x, g.y + 50), 11);
    EXPECT_EQ(pixel(g.x + group->extent.x, g.y + 50), 15);
    int titleInk = 0;
    for (int x = g.x + 2; x < g.x + group->extent.x - 2; ++x)
        for (int y = g.y + 4; y < g.y + 18; ++y) titleInk += pixel(x, y) == 0;
    EXPECT_GT(titleInk, 20);
}

}  // namespace
}  // namespace toolkit
