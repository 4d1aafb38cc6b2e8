/*
 * Runs real modal message boxes on the test desktop and checks their titles, button rows, size and
 * answers. messageBox returns only when its box has ended, so each test queues the answering key
 * or click before the call. The look of a box has to be caught while it runs: a hook on the root
 * view's event polling finds the modal dialog and copies its state into seen. That copy is what
 * the tests compare after the call has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/controls/StatusLine.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/Input.h"

namespace toolkit {
namespace {

// What the box looked like while it ran.
struct Seen {
    // Doubles as a latch: once it is set the hook records nothing more, so a test resets seen
    // before the next box it wants to look at.
    bool shown = false;
    std::string title;
    Point origin;
    Point extent;
    uint16_t colour = 0;
    std::vector<std::string> buttons;
    // One entry for each title in buttons, in the same order, relative to the dialog's client.
    std::vector<int> xs;
    std::vector<int> ys;
    std::string focused;
    std::string text;
};

class TkMessageBox : public test::DeskFixture {
protected:
    TkMessageBox() {
        // The global points at a member of this fixture, so the destructor clears it before bar is
        // destroyed.
        theStatusLine = &bar;
        root.onGetEvent = [this](Event&) {
            auto* d = dynamic_cast<Dialog*>(theModalView);
            // The cast gives null as long as no dialog is modal, so polls outside a box leave seen
            // alone.
            if (d == nullptr || seen.shown) return;
            seen.shown = true;
            seen.title = d->title;
            seen.origin = d->origin;
            seen.extent = d->extent;
            seen.colour = d->colour;
            for (View* v = d->client->first; v != nullptr; v = v->next) {
                if (auto* b = dynamic_cast<Button*>(v)) {
                    seen.buttons.push_back(b->title);
                    seen.xs.push_back(b->origin.x);
                    seen.ys.push_back(b->origin.y);
                }
            }
            if (auto* b = dynamic_cast<Button*>(d->client->current)) seen.focused = b->title;
            for (View* v = d->client->first; v != nullptr; v = v->next)
                if (auto* e = dynamic_cast<Editor*>(v)) seen.text = e->text();
            if (!shotName.empty()) saveShot(shotName);
        };
    }
    ~TkMessageBox() override { theStatusLine = nullptr; }

    StatusLine bar{Rect(0, 450, 640, 30), 10, {15, 11, 15, 6}};
    Seen seen;
    std::string shotName;
};

TEST_F(TkMessageBox, LayoutsOfTheFlagCombinations) {
    struct Case {
        uint16_t flags;
        const char* title;
        std::vector<std::string> buttons;
        std::vector<int> xs;
    };
    // In these rows the low digit picks the title (0 Warning, 1 Error, 2 Information, 3
    // Confirmation, 4 the caller's own) and the higher bits add buttons: 0x100 Yes, 0x200 No,
    // 0x400 Ok, 0x800 Cancel. So 0xB00 is a Warning with Yes, No and Cancel. The more buttons
    // there are, the closer they stand: 124 pixels apart for two, 93 for three, 74 for four.
    const Case cases[] = {
        {0x401, "Error", {"~O~k"}, {121}},
        {0x402, "Information", {"~O~k"}, {121}},
        {0x404, "Own", {"~O~k"}, {121}},
        {0x304, "Own", {"~Y~es", "~N~o"}, {59, 183}},
        {0x600, "Warning", {"~N~o", "~O~k"}, {59, 183}},
        {0x903, "Confirmation", {"~Y~es", "~C~ancel"}, {59, 183}},
        {0xB00, "Warning", {"~Y~es", "~N~o", "~C~ancel"}, {28, 121, 214}},
        {0xF02, "Information", {"~Y~es", "~N~o", "~O~k", "~C~ancel"}, {9, 83, 157, 231}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        seen = Seen{};
        putEvent(Event{evKeyboard, 0, kbEsc});
        EXPECT_EQ(messageBox("One line of text.", c.flags, "Own"), cmCancel) << "Esc gives 2";
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.xs, c.xs);
        // One line of text: 21 pixels high, the buttons 18 below it.
        EXPECT_EQ(seen.ys, std::vector<int>(c.xs.size(), 21 + 18));
        // An extent is the size less one: the box is 320 wide and 21 + 99 = 120 high.
        EXPECT_EQ(seen.extent, Point(319, 21 + 99 - 1));
        EXPECT_EQ(seen.origin.x, (desk->extent.x - 319) / 2) << "centred";
        EXPECT_EQ(seen.colour, 10) << "the status line's background";
        EXPECT_EQ(seen.focused, c.buttons.front()) << "the first button has the focus";
        EXPECT_EQ(desk->first, nullptr) << "gone again";
    }
}

TEST_F(TkMessageBox, AnswersByKeysAndMouse) {
    // Enter presses the focused first button.
    putEvent(Event{evKeyboard, 0, kbEnter});
    EXPECT_EQ(messageBox("Really?", 0x903), cmYes);
    // The hot letter alone presses its button.
    putEvent(Event{evKeyboard, 0, 0x316E});
    EXPECT_EQ(messageBox("Again?", 0x304, "Game over"), cmNo);
    // A click on the second button: the box is centred on the desktop. An
    // Esc behind it ends the box should the click miss.
    const int boxX = (639 - 319) / 2;
    // 119 is the extent of a box with one line of text, so its top is 30 + 150 = 180 and the
    // buttons start at 180 + 33 + 21 + 18 = 252. The click goes 15 pixels below that, and 30 to
    // the right of the second button's left edge at 183.
    const int boxY = 30 + (419 - 119) / 2;
    const int buttonsY = boxY + 33 + 21 + 18;
    const uint64_t t = host().nowUs();
    host().mouseMove(boxX + 6 + 183 + 30, buttonsY + 15, t + 1000);
    host().mouseDown(0, boxX + 6 + 183 + 30, buttonsY + 15, t + 2000);
    host().mouseUp(0, boxX + 6 + 183 + 30, buttonsY + 15, t + 3000);
    host().typeKey(0x01, 0x1B, 0, t + 10 * test::tickUs);
    shotName = "tkwin_messagebox";
    // The boxes above have set the latch, and without this reset the hook would not save the shot.
    seen = Seen{};
    EXPECT_EQ(messageBox("Remove the player from the game?", 0x304, "Players"), cmNo);
    // Plays out the input still due, such as the Esc that is left over when the click has
    // answered.
    deliverAll();
}

TEST_F(TkMessageBox, WrappedTextGrowsTheBoxAndTooMuchTextShowsNothing) {
    putEvent(Event{evKeyboard, 0, kbEsc});
    shotName = "tkwin_messagebox_long";
    messageBox(
        "The rebus file could not be read. It may be damaged, or it may not be a rebus file at all. "
        "Choose another file.",
        0x401);
    // The text takes 16 pixels a line and 5 more: 69 for four lines, which puts the button at 87
    // instead of 39.
    ASSERT_TRUE(seen.shown);
    // Four lines of 36 characters.
    EXPECT_EQ(seen.ys, std::vector<int>{16 * 4 + 5 + 18});

    seen = Seen{};
    // Ten lines are one too many. No key is queued, because no box opens to take it.
    EXPECT_EQ(messageBox("1\r2\r3\r4\r5\r6\r7\r8\r9\r10", 0x402), cmCancel);
    EXPECT_FALSE(seen.shown);
}

TEST_F(TkMessageBox, ALongTextIsShownWholeOrNotAtAll) {
    // Joins n words of four letters with single spaces, which makes 5n - 1 characters: 309 for 62
    // words. Seven words take 34 of the 36 columns and an eighth would need 39, so 62 words fill
    // nine lines and 68 need a tenth.
    auto words = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i == 0 ? "" : " ") + std::string("abcd");
        return out;
    };
    // 309 characters in nine lines of seven words: more than the usual
    // buffer, shown to its last word.
    putEvent(Event{evKeyboard, 0, kbEsc});
    messageBox(words(62), 0x402);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, words(62));
    // Ten lines' worth is refused rather than cut.
    seen = Seen{};
    putEvent(Event{evKeyboard, 0, kbEsc});  // answers a box shown by mistake
    EXPECT_EQ(messageBox(words(68), 0x402), cmCancel);
    EXPECT_FALSE(seen.shown);
}

}  // namespace
}  // namespace toolkit
