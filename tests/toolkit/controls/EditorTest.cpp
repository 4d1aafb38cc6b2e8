/*
 * Exercises the Editor control inside a desk, feeding it hand-built events and reading back its
 * text, cursor and pixels. A fixture builds editors 16 characters wide, sends them keys and counts
 * cursor pixels on the screen. Most checks call the control directly. The blink tests depend on
 * the host's clock and on idle broadcasts, since the cursor only toggles when such a message
 * arrives after its due time. Tests that set the cursor offset by hand must then have the line and
 * column worked out from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/core/Clock.h"

namespace toolkit {
namespace {

// Entry 0 is the normal text colour, 1 the colour after a delimiter and 3 the cursor. They have to
// stay different from each other and from background 0, because the pixel counts tell them apart
// by value alone.
constexpr EditorColours editorColours = {15, 14, 0, 9};
// Scan code in the high byte, character in the low one: Backspace is scan 0x0E with character 8.
// Keys without a character, such as Delete, have a zero low byte.
constexpr uint16_t kbBackspace = 0x0E08;
constexpr uint16_t kbDelete = 0x5300;
constexpr uint16_t kbInsert = 0x5200;
constexpr uint16_t kbCtrlY = 0x1519;

class TkEditor : public test::DeskFixture {
protected:
    // 136 pixels wide: 16 characters a line. Background 0, so the cursor's
    // exclusive-or shows in its own colour.
    Editor* make(int lines, int length, std::string_view text = {}) {
        auto* e = new Editor(Rect(100, 100, 136, 16 * lines), 0, editorColours, lines, length, '\x01', 0, 9);
        desk->insert(e);
        // The result of setText is dropped here, so a text that may not fit needs a direct call,
        // as in the wrapping test.
        if (!text.empty()) e->setText(text);
        return e;
    }
    static std::vector<std::string> shown(const Editor& e) {
        std::vector<std::string> out;
        // lastLine is an index, hence the inclusive bound: an empty line after a final return is
        // listed too. The space or return that ended a line is not part of its length.
        for (int i = 0; i <= e.lastLine; ++i) out.push_back(e.text().substr(e.lineStart(i), e.lineLength(i)));
        return out;
    }
    // The key went through unused when it comes back as a keyboard event.
    static bool used(Editor& e, uint16_t code) {
        Event ev;
        ev.kind = evKeyboard;
        ev.code = code;
        e.handleEvent(ev);
        return ev.kind == evNothing;
    }
    static void type(Editor& e, std::string_view s) {
        // Going through unsigned char keeps a character of 0x80 or above from being sign-extended
        // into the scan code byte. Refused characters go unnoticed here, so callers check the text
        // afterwards.
        for (char ch : s) used(e, static_cast<uint16_t>(static_cast<unsigned char>(ch)));
    }
    // Counts pixels of exactly the cursor colour. Over background 0 the exclusive-or gives 9, but
    // over a glyph pixel of colour 15 it gives 6, which is not counted.
    int cursorPixels(const Editor& e) {
        int n = 0;
        const Point p = e.owner->makeGlobal(e.origin);
        for (int y = p.y; y <= p.y + e.extent.y; ++y)
            for (int x = p.x; x <= p.x + e.extent.x; ++x) n += pixel(x, y) == editorColours[3];
        return n;
    }
};

TEST_F(TkEditor, EnterAfterAFullLineStartsTheNextOne) {
    Editor* e = make(2, 40);
    type(*e, "abcdefghijklmnop");
    EXPECT_TRUE(used(*e, kbEnter));
    EXPECT_EQ(e->text(), "abcdefghijklmnop\r") << "a two-line editor takes the return";
    EXPECT_EQ(e->cursorLine, 1);
    EXPECT_EQ(e->cursorColumn, 0);
    type(*e, "q");
    EXPECT_EQ(shown(*e), (std::vector<std::string>{"abcdefghijklmnop", "q"}));
    used(*e, kbBackspace);
    used(*e, kbBackspace);
    EXPECT_EQ(e->text(), "abcdefghijklmnop") << "the second Backspace takes the line break";
    EXPECT_EQ(e->cursorLine, 0);
    EXPECT_EQ(e->cursorColumn, 16);
}

TEST_F(TkEditor, WrapsAtSpacesReturnsAndLineWidth) {
    struct Case {
        const char* text;
        int lines;
        bool fits;
        std::vector<std::string> shown;
    };
    // Lines hold 16 characters. "the quick brown" takes 15 and the space at index 15 is swallowed
    // by the break, while an unbroken word is cut after 16 with nothing dropped. In the long
    // failing case "seven eight nine" fills line three exactly, so "ten" would need a fourth.
    const Case cases[] = {
        {"hello world", 3, true, {"hello world"}},
        {"the quick brown fox jumps", 3, true, {"the quick brown", "fox jumps"}},
        {"abcdefghijklmnop qr", 3, true, {"abcdefghijklmnop", "qr"}},
        {"abcdefghijklmnopqrstuvwxyz", 3, true, {"abcdefghijklmnop", "qrstuvwxyz"}},
        {"ab\rcd", 3, true, {"ab", "cd"}},
        {"ab\r\rcd", 3, true, {"ab", "", "cd"}},
        // A return right after a full line ends that line.
        {"abcdefghijklmnop\rq", 3, true, {"abcdefghijklmnop", "q"}},
        {"abcdefghijklmnop\r", 2, true, {"abcdefghijklmnop", ""}},
        {"one two three four five six seven eight", 3, true, {"one two three", "four five six", "seven eight"}},
        {"one two three four five six seven eight nine ten", 3, false, {}},
        {"ab\rcd", 1, false, {}},
        {"a\rb\rc\rd", 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Editor* e = make(c.lines, 100);
        EXPECT_EQ(e->charsPerLine(), 16);
        ASSERT_EQ(e->setText(c.text), c.fits);
        if (c.fits) {
            EXPECT_EQ(shown(*e), c.shown);
        }
        destroy(e);
    }
}

TEST_F(TkEditor, OneLineFieldStopsAtItsLength) {
    Editor* e = make(1, 16);
    type(*e, "abcdefghijklmnopq");
    EXPECT_EQ(e->text(), "abcdefghijklmnop");
    EXPECT_TRUE(e->state & stEdited);
    EXPECT_TRUE(used(*e, kbEnter)) << "Enter is taken even though it cannot be stored";
    EXPECT_EQ(e->text(), "abcdefghijklmnop");
    EXPECT_FALSE(used(*e, kbEsc));
    EXPECT_FALSE(used(*e, kbTab));
}

TEST_F(TkEditor, ReflowNeedingAnotherLineIsUndone) {
    // Both lines count: 15 a's, the space at index 15, then 16 b's that fill line two. An x among
    // the b's makes 17 and needs a third line, although the 33 characters are within the length of
    // 40.
    Editor* e = make(2, 40, "aaaaaaaaaaaaaaa bbbbbbbbbbbbbbbb");
    e->cursorOffset = 20;
    // Setting the offset alone leaves the line and column stale; this derives them again before a
    // key uses them.
    e->cursorFromOffset();
    EXPECT_TRUE(used(*e, 'x'));
    EXPECT_EQ(e->text(), "aaaaaaaaaaaaaaa bbbbbbbbbbbbbbbb");
    EXPECT_EQ(e->cursorOffset, 20);
    // Room on the first line: the edit stands and the text reflows.
    e->cursorOffset = 3;
    e->cursorFromOffset();
    used(*e, 'x');
    EXPECT_EQ(shown(*e), (std::vector<std::string>{"aaaxaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb"}));
    EXPECT_EQ(e->cursorOffset, 4);
}

TEST_F(TkEditor, EditingKeys) {
    struct Case {
        const char* what;
        const char* text;
        int offset;
        std::vector<uint16_t> keys;
        const char* result;
        int resultOffset;
    };
    // Offsets count every character, including returns. Ctrl-Right twice goes from 0 to 4 to 9,
    // past both spaces. Overwriting "abc" from offset 1 replaces b and c, then z is appended. In
    // the up and down case column 5 is clipped to 2 on the short line, and Up keeps the clipped
    // column, so the cursor ends at 2 and not 5.
    const Case cases[] = {
        {"backspace at a line start removes the break",
         "the quick brown fox",
         16,
         {kbBackspace},
         "the quick brownfox",
         15},
        {"backspace at the very start", "abc", 0, {kbBackspace}, "abc", 0},
        {"backspace after a cut word", "abcdefghijklmnopqr", 16, {kbBackspace}, "abcdefghijklmnoqr", 15},
        {"delete at the cursor", "abc", 1, {kbDelete}, "ac", 1},
        {"delete at the end", "abc", 3, {kbDelete}, "abc", 3},
        {"left over a line break", "the quick brown fox", 16, {kbLeft}, "the quick brown fox", 15},
        {"right at the end of a line", "the quick brown fox", 15, {kbRight}, "the quick brown fox", 16},
        {"right at the end of the text", "abc", 3, {kbRight}, "abc", 3},
        {"home and end", "the quick brown fox", 18, {kbHome, kbRight, kbEnd}, "the quick brown fox", 19},
        {"ctrl-right over words", "one two  three", 0, {kbCtrlRight, kbCtrlRight}, "one two  three", 9},
        {"ctrl-right at the end", "one two", 7, {kbCtrlRight}, "one two", 7},
        {"ctrl-left from inside a word", "one two", 6, {kbCtrlLeft}, "one two", 4},
        {"ctrl-left from a word start", "one two", 4, {kbCtrlLeft}, "one two", 0},
        {"ctrl-left at the start", "one two", 0, {kbCtrlLeft}, "one two", 0},
        {"ctrl-y on a middle line", "ab\rcd\ref", 3, {kbCtrlY}, "ab\ref", 3},
        {"ctrl-y on the last line", "ab\rcd", 4, {kbCtrlY}, "ab\r", 3},
        {"insert in the middle", "ac", 1, {'b'}, "abc", 2},
        {"overwrite", "abc", 1, {kbInsert, 'x', 'y', 'z'}, "axyz", 4},
        {"enter breaks the line", "abcd", 2, {kbEnter}, "ab\rcd", 3},
        {"up and down keep the column", "abcdef\rxy", 5, {kbDown, kbUp}, "abcdef\rxy", 2},
        {"page down and up", "ab\rcd\refgh", 1, {kbPgDn, kbPgUp}, "ab\rcd\refgh", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor* e = make(3, 40, c.text);
        e->cursorOffset = c.offset;
        e->cursorFromOffset();
        // Even a key with nothing to do, such as Backspace at offset 0, has to be consumed.
        for (uint16_t k : c.keys) EXPECT_TRUE(used(*e, k));
        EXPECT_EQ(e->text(), c.result);
        EXPECT_EQ(e->cursorOffset, c.resultOffset);
        destroy(e);
    }
}

TEST_F(TkEditor, UpOnTheFirstAndDownOnTheLastLineArePassedOn) {
    Editor* e = make(3, 40, "ab\rcd");
    // The cursor is still on the first line after setText, so Up has nowhere to go and the event
    // stays a keyboard event.
    EXPECT_FALSE(used(*e, kbUp));
    EXPECT_TRUE(used(*e, kbDown));
    EXPECT_EQ(e->cursorLine, 1);
    EXPECT_FALSE(used(*e, kbDown));
}

TEST_F(TkEditor, CursorShapesAndBlinking) {
    // A full line of spaces but the first: the cursor never crosses a glyph.
    Editor* e = make(2, 40, "a               ");
    ASSERT_TRUE(e->state & stFocused);
    e->drawView();
    e->hideCursor();
    // Moves off the "a" onto a space, where the whole cursor shows in its own colour and can be
    // counted.
    used(*e, kbRight);
    e->showCursor();
    EXPECT_EQ(cursorPixels(*e), 16 - 5) << "insert mode: a thin bar";
    used(*e, kbInsert);
    EXPECT_EQ(cursorPixels(*e), 8 * 11) << "overwrite mode: a block";
    used(*e, kbEnd);
    // The cursor now stands past the sixteenth character with nothing under it to cover, so it is
    // a bar even in overwrite mode.
    EXPECT_EQ(cursorPixels(*e), 16 - 5) << "at a full line: a bar again";
    e->hideCursor();
    EXPECT_EQ(cursorPixels(*e), 0);

    // Idle broadcasts blink it at the interval.
    auto idleAt = [&](uint64_t us) {
        runUntil(us);
        message(e, evBroadcast, cmIdle, nullptr);
        return e->cursorShown;
    };
    // The cursor is hidden and due in 9 ticks: still hidden at 4, shown at 10. The next toggle is
    // counted from there, so 15 changes nothing and 20 hides it again.
    e->nextBlink = clockTicks() + 9;
    const uint64_t now = host().nowUs();
    EXPECT_FALSE(idleAt(now + 4 * test::tickUs));
    EXPECT_TRUE(idleAt(now + 10 * test::tickUs));
    EXPECT_TRUE(idleAt(now + 15 * test::tickUs));
    EXPECT_FALSE(idleAt(now + 20 * test::tickUs));
    // Losing the focus takes the cursor away.
    EXPECT_TRUE(idleAt(now + 30 * test::tickUs));
    e->setState(stFocused, false, true);
    EXPECT_FALSE(e->cursorShown);
    EXPECT_EQ(cursorPixels(*e), 0);
}

TEST_F(TkEditor, AFocusedEditorWakesTheIdleLoopAtEachBlink) {
    Editor* e = make(1, 40, "abc");
    ASSERT_TRUE(e->state & stFocused);
    e->drawView();
    // The loop as the application runs it: every evNothing is a cmIdle.
    Event ev;
    std::vector<uint32_t> toggles;
    bool shown = e->cursorShown;
    // The limit of five seconds on the host's clock turns a cursor that never blinks into a failed
    // assertion instead of an endless loop.
    while (toggles.size() < 3 && host().nowUs() < 5'000'000) {
        root.getEvent(ev);
        if (ev.kind == evNothing) message(e, evBroadcast, cmIdle, nullptr);
        if (e->cursorShown != shown) {
            shown = e->cursorShown;
            toggles.push_back(clockTicks());
        }
    }
    ASSERT_EQ(toggles.size(), 3u);
    // Only the gaps are compared, as the first toggle depends on when the editor got its focus.
    EXPECT_EQ(toggles[1] - toggles[0], 9u) << "on time, though the loop sleeps between";
    EXPECT_EQ(toggles[2] - toggles[1], 9u);
    // Three toggles span 18 ticks from first to last, so waking at each tick would go well over 8
    // waits.
    EXPECT_LE(host().waits(), 8) << "and it sleeps: no wake at every tick";
}

TEST_F(TkEditor, ClickPlacesTheCursorWithinTheText) {
    Editor* e = make(3, 40, "abcdef\rxy");
    const Point p = e->owner->makeGlobal(e->origin);
    struct Case {
        Point at;
        int offset;
    };
    // Line two starts at offset 7. A click right of "xy" goes to its end, 7 + 2 = 9; one below the
    // text uses the last line, 7 + 1 = 8; one right of "abcdef" stops at 6, before the return.
    const Case cases[] = {{{8 * 3 + 1, 2}, 3}, {{8 * 9, 20}, 9}, {{8 * 1, 40}, 8}, {{8 * 12, 5}, 6}};
    for (const Case& c : cases) {
        Event ev;
        ev.kind = evMouse;
        ev.code = msLeftPressed;
        ev.where = p + c.at;
        e->handleEvent(ev);
        EXPECT_EQ(ev.kind, evNothing);
        EXPECT_EQ(e->cursorOffset, c.offset);
    }
    Event outside;
    outside.kind = evMouse;
    outside.code = msLeftPressed;
    outside.where = p + Point(200, 0);
    e->handleEvent(outside);
    EXPECT_EQ(outside.kind, evMouse) << "a press outside is left";
}

TEST_F(TkEditor, DelimiterSwitchesTheColourAndIsNotShown) {
    // The literal is split because a hex escape takes in every hex digit that follows: "\x01cd"
    // would be read as one escape.
    Editor* e = make(1, 40,
                     "ab\x01"
                     "cd\x01"
                     "ef");
    e->drawView();
    const Point p = e->owner->makeGlobal(e->origin);
    // Counts pixels of one colour in an 8 by 16 character cell; the text starts 2 pixels in from
    // the editor's left edge.
    auto inCell = [&](int column, int colourIndex) {
        int n = 0;
        for (int y = p.y; y < p.y + 16; ++y)
            for (int x = p.x + 2 + 8 * column; x < p.x + 10 + 8 * column; ++x) n += pixel(x, y) == colourIndex;
        return n;
    };
    EXPECT_GT(inCell(0, editorColours[0]), 0);
    // The marks take no column: c is at index 3 of the text but drawn in column 2, and e at index
    // 6 in column 4, where the second mark has switched back to the normal colour.
    EXPECT_EQ(inCell(2, editorColours[0]), 0) << "c, drawn where the mark would be";
    EXPECT_GT(inCell(2, editorColours[1]), 0);
    EXPECT_GT(inCell(4, editorColours[0]), 0);
}

}  // namespace
}  // namespace toolkit
