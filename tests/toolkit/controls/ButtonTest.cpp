/*
 * Checks push buttons inside a dialog: which keys and clicks press them, how they look in each
 * state, and what disabling their command does. Keys enter at the root's handleEvent and mouse
 * input through the host, and deliverAll then runs before the results are read. Commands that
 * reach the root collect in root.commands, while LookButton keeps the pressed flag of its
 * successive draws. Both lists carry over from earlier steps, so a test clears them before the
 * step it measures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/Button.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Input.h"

namespace toolkit {
namespace {

constexpr FrameColours frameColours = {15, 11, 15, 10, 11};
// By index, as the tests below use them: 0 light edge, 1 dark edge, 2 title, 3 hot letter, 4
// disabled text, 5 frame. The values differ from one another and from the face, so a pixel tells
// which role drew it.
constexpr ButtonColours buttonColours = {15, 8, 0, 4, 7, 1, 12};
constexpr uint16_t face = 3;
constexpr uint16_t cmExit = 1001;

// Remembers how it looked each time it was drawn.
class LookButton : public Button {
public:
    using Button::Button;
    void draw() override {
        // Noted before the base class draws, so the list has the state that this drawing starts
        // from.
        looks.push_back(pressed);
        Button::draw();
    }
    std::vector<bool> looks;
};

// A focusable view that takes the letters when told to, as an editor does.
class Sink : public View {
public:
    Sink() : View(Rect(200, 20, 60, 30), 2) {
        options = opSelectable;
        eventMask |= evKeyboard;
    }
    void handleEvent(Event& event) override {
        View::handleEvent(event);
        // The low byte of a key code is its character. 0x1579 ends in 0x79, 'y', and is eaten;
        // 0x1500 (Alt) and 0x1559 ('Y') are below 'a' and go on.
        if (eatLetters && event.kind == evKeyboard && (event.code & 0xFF) >= 'a') clearEvent(event);
    }
    bool eatLetters = false;
};

class TkButton : public test::DeskFixture {
protected:
    TkButton() {
        // Shown first, then filled: controls added to the selected dialog
        // must answer input as those built before it was shown do.
        desk->insert(dialog);
        dialog->insert(yes);
        dialog->insert(exitButton);
        dialog->insert(sink);
    }
    // Routes one key from the root as the program loop does; the command it
    // produced, or 0.
    uint16_t key(uint16_t code) {
        // Without this, front() could return the command of an earlier key.
        root.commands.clear();
        Event e;
        e.kind = evKeyboard;
        e.code = code;
        root.handleEvent(e);
        deliverAll();
        return root.commands.empty() ? 0 : root.commands.front();
    }
    // The button's rectangle on the screen.
    Point screenOf(View* v) { return v->owner->makeGlobal(v->origin); }
    // Counts the pixels of one colour in a view. Both loops include origin + extent, so an edge
    // drawn on that last row or column is counted too.
    int count(View* v, int colourIndex) {
        const Point p = screenOf(v);
        int n = 0;
        for (int y = p.y; y <= p.y + v->extent.y; ++y)
            for (int x = p.x; x <= p.x + v->extent.x; ++x) n += pixel(x, y) == colourIndex;
        return n;
    }

    // These initialisers run before the constructor's body, so the pointers are ready when it
    // inserts them.
    Dialog* dialog = new Dialog(Rect(100, 100, 320, 150), 10, "Buttons", frameColours);
    LookButton* yes = new LookButton(Rect(20, 20, 65, 32), face, "~Y~es", cmYes, buttonColours, false, 0);
    Button* exitButton = new Button(Rect(100, 20, 65, 32), face, "E~x~it", cmExit, buttonColours, true, 0);
    Sink* sink = new Sink;
};

TEST_F(TkButton, KeysThatPressWhichButton) {
    // onEater focuses the same sink as onSink, but with eatLetters switched on.
    enum Focus { onYes, onSink, onEater };
    struct Case {
        const char* what;
        Focus focus;
        uint16_t code;
        uint16_t command;
    };
    // A letter reaches a button that lacks the focus only if the focused view leaves it: 0x1579
    // gives cmYes past the plain sink and 0 past the eater. The Alt code has no character to eat,
    // so it gives cmYes in both.
    const Case cases[] = {
        {"Enter on the focused button", onYes, kbEnter, cmYes},
        {"Space on the focused button", onYes, 0x3920, cmYes},
        {"Space elsewhere", onSink, 0x3920, 0},
        {"Enter elsewhere: the default button", onSink, kbEnter, cmExit},
        {"Alt and the hot letter", onSink, 0x1500, cmYes},
        {"Alt and the hot letter past a letter-eater", onEater, 0x1500, cmYes},
        {"the hot letter alone", onSink, 0x1579, cmYes},
        {"the hot letter upper-case", onSink, 0x1559, cmYes},
        {"the hot letter alone, taken by the focused view", onEater, 0x1579, 0},
        {"another button's hot letter", onSink, 0x2D78, cmExit},
        {"a letter no one has", onSink, 0x1071, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.focus == onYes)
            yes->select();
        else
            sink->select();
        // Set for each case, as the sink is shared and would keep the last value.
        sink->eatLetters = c.focus == onEater;
        EXPECT_EQ(key(c.code), c.command);
        EXPECT_FALSE(yes->pressed);
    }
}

TEST_F(TkButton, AKeyPressShowsThePressedLookForThreeTicks) {
    yes->looks.clear();
    const uint64_t before = host().nowUs();
    EXPECT_EQ(key(0x1500), cmYes);
    EXPECT_EQ(yes->looks, (std::vector<bool>{true, false}));
    // Three tick boundaries can be crossed in little more than two whole ticks, so the lower bound
    // is two.
    EXPECT_GE(host().nowUs() - before, 2 * test::tickUs);
}

TEST_F(TkButton, MouseReleasedOutsideSendsNothing) {
    const Point p = screenOf(yes) + Point(20, 10);
    yes->select();
    yes->looks.clear();
    host().mouseMove(p.x, p.y, at(1));
    // One unit after the move, so the press comes later than the move to the same place.
    host().mouseDown(0, p.x, p.y, at(1) + 1);
    host().mouseMove(p.x + 200, p.y + 100, at(2));
    host().mouseMove(p.x + 5, p.y + 5, at(3));
    host().mouseMove(p.x + 200, p.y + 100, at(4));
    host().mouseUp(0, p.x + 200, p.y + 100, at(5));
    deliverAll();
    EXPECT_TRUE(root.commands.empty());
    // The draws follow the pointer: down inside, dragged out, back in, out again. The release
    // outside adds none, since the button is already raised.
    EXPECT_EQ(yes->looks, (std::vector<bool>{true, false, true, false}));

    // Taking the focus away can redraw the button, so the looks are cleared after this. The click
    // then begins with an extra raised draw, for the selection.
    sink->select();
    yes->looks.clear();
    click(p.x, p.y, 7);
    deliverAll();
    EXPECT_EQ(root.commands, std::vector<uint16_t>{cmYes});
    EXPECT_EQ(dialog->client->current, yes) << "the press selected it";
    EXPECT_EQ(yes->looks, (std::vector<bool>{false, true, false})) << "selected, pressed, released";
}

TEST_F(TkButton, DisabledCommandIgnoresKeysAndClicksAndHandsOnTheFocus) {
    yes->select();
    root.disableCommand(cmYes);
    EXPECT_FALSE(yes->options & opSelectable);
    EXPECT_NE(dialog->client->current, yes) << "the focus moved on";
    EXPECT_EQ(key(0x1500), 0);
    click(screenOf(yes).x + 20, screenOf(yes).y + 10, 1);
    deliverAll();
    EXPECT_TRUE(root.commands.empty());
    EXPECT_GT(count(yes, buttonColours[4]), 0);
    EXPECT_EQ(count(yes, buttonColours[3]), 0) << "hot letter too in the disabled colour";
    EXPECT_EQ(count(yes, buttonColours[2]), 0);

    root.enableCommand(cmYes);
    EXPECT_TRUE(yes->options & opSelectable);
    // No drawView comes between enabling and counting, so this also shows that the button repaints
    // itself.
    EXPECT_GT(count(yes, buttonColours[3]), 0);
    EXPECT_EQ(count(yes, buttonColours[4]), 0);
    EXPECT_EQ(key(0x1500), cmYes);
}

TEST_F(TkButton, PressedAndDefaultLooks) {
    // With the focus on a view that is not a button, the default button shows its outer frame and
    // the other has none.
    sink->select();
    dialog->drawView();
    saveShot("tkwin_buttons");
    const Point p = screenOf(yes);
    const int w = yes->extent.x;
    // Raised: light above and left, dark below and right; the inner frame.
    EXPECT_EQ(pixel(p.x + 2, p.y + 10), buttonColours[0]);
    EXPECT_EQ(pixel(p.x + w - 2, p.y + 10), buttonColours[1]);
    EXPECT_EQ(pixel(p.x + 1, p.y + 10), buttonColours[5]);
    EXPECT_EQ(pixel(p.x, p.y + 10), face) << "no outer frame: neither selected nor default";
    const Point e = screenOf(exitButton);
    EXPECT_EQ(pixel(e.x, e.y + 10), buttonColours[5]) << "the default button's outer frame";

    // Scans column by column from the left and gives the first x with title or hot letter ink, or
    // -1 if there is none. Two failed scans cannot pass the shift check below, because -1 is not
    // -1 + 2.
    auto leftmostText = [&] {
        for (int x = p.x; x <= p.x + w; ++x)
            for (int y = p.y; y <= p.y + yes->extent.y; ++y)
                if (pixel(x, y) == buttonColours[2] || pixel(x, y) == buttonColours[3]) return x;
        return -1;
    };
    const int raisedText = leftmostText();
    // Set directly and redrawn, so the sunken look holds still for the pixel checks instead of
    // ending with a key press.
    yes->pressed = true;
    yes->drawView();
    saveShot("tkwin_button_pressed");
    EXPECT_EQ(pixel(p.x + 2, p.y + 10), buttonColours[1]) << "sunken";
    EXPECT_EQ(pixel(p.x + w - 2, p.y + 10), buttonColours[0]);
    EXPECT_EQ(leftmostText(), raisedText + 2) << "title shifted";

    // Focus on a button hides the default look: Enter belongs to the focused one.
    yes->pressed = false;
    yes->select();
    EXPECT_EQ(pixel(e.x, e.y + 10), face);
    EXPECT_EQ(pixel(p.x, p.y + 10), buttonColours[5]) << "the selected button's outer frame";
    EXPECT_EQ(pixel(p.x + 5, p.y + 10), buttonColours[1]) << "focus mark";
}

}  // namespace
}  // namespace toolkit
