/*
 * Keeps a text in one string, wraps it onto a fixed number of lines and lets keys and the mouse
 * edit it on the screen. handleEvent takes the cursor off, lets handleKey change the string or
 * cursorOffset, derives line and column again through cursorFromOffset and repaints the lines
 * flagged by formatLines or markDirty. cursorOffset is the position that counts; cursorLine and
 * cursorColumn follow from it and the line table, so the table has to be current first. The cursor
 * is drawn by exclusive or, so it must come off before its place or shape changes. BevelEditor
 * runs the same drawing inside a frame.
 */
#include "toolkit/controls/Editor.h"

#include <algorithm>

#include "platform/video/Graphics.h"
#include "toolkit/controls/ScopedInset.h"
#include "toolkit/core/Clock.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/Screen.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

// The low byte is the character handleKey would type by default. In these codes it is below a
// space, so without their own cases they would be refused as control characters.
enum : uint16_t {
    kbBackspace = 0x0E08,
    kbDelete = 0x5300,
    kbInsert = 0x5200,
    kbCtrlY = 0x1519,
};

constexpr char carriageReturn = '\r';
constexpr int charWidth = 8;
// The text starts this far right of the editor's edge.
constexpr int textInset = 2;
// Where the cell height the cursor is placed by lies: the 16-pixel font's.
constexpr int cursorCellHeight = 16;

// Used by the word-wise cursor keys; wrapping tests for the space and the return separately.
bool separates(char c) { return c == ' ' || c == carriageReturn; }

}  // namespace

// The line tables are sized from the clamped member maxLines, which is declared before them and so
// is already set. At least one line exists, which makes lineStart(0) valid even for an empty text.
Editor::Editor(const Rect& bounds, uint16_t background, const EditorColours& editorColours, int lines, int length,
               char delimiterChar, int font, int blink)
    : View(bounds, background),
      maxLength(std::max(length, 0)),
      maxLines(std::max(lines, 1)),
      colours(editorColours),
      delimiter(delimiterChar),
      fontHeight(static_cast<int16_t>(font)),
      blinkInterval(blink),
      lineStart_(static_cast<size_t>(maxLines), 0),
      lineLength_(static_cast<size_t>(maxLines), 0),
      dirty_(static_cast<size_t>(maxLines), false) {
    setName("Editor");
    options |= opSelectable;
    eventMask |= evKeyboard;
    nextBlink = clockTicks() + static_cast<uint32_t>(blinkInterval);
}

Editor::~Editor() {
    // Once unlinked from its owner the editor no longer knows where the
    // cursor was drawn; hiding it then would draw elsewhere.
    if (owner != nullptr) hideCursor();
}

// Enter is text here: handleKey types it as the carriage return that forces a line break.
bool Editor::grabsEnter() { return true; }

// Four pixels of the width are kept free of text: a width of 84 gives (84 - 4) / 8 = 10
// characters.
int Editor::charsPerLine() { return std::max((extent.x - 4) / charWidth, 0); }

int Editor::charHeight() const { return fontHeight != 0 ? fontHeight : Screen::lineHeight(); }

// The text is kept even when it does not fit; draw then paints nothing. Nothing is drawn here, and
// the cursor is pulled back if the new text is shorter than its offset.
bool Editor::setText(std::string_view newText) {
    buffer_.assign(newText.substr(0, static_cast<size_t>(maxLength)));
    cursorOffset = std::min(cursorOffset, static_cast<int>(buffer_.size()));
    const bool fits = formatLines();
    cursorFromOffset();
    return fits;
}

int Editor::getText(std::string& destination) const {
    destination = buffer_;
    return static_cast<int>(buffer_.size());
}

// For changes that leave a line's start and length alone, which formatLines cannot notice. Lines
// out of range are ignored.
void Editor::markDirty(int line) {
    if (line >= 0 && line < maxLines) dirty_[static_cast<size_t>(line)] = true;
}

// Fills the line table from the front, each line taking as many whole words as fit, and flags the
// lines whose start or length changed.
bool Editor::formatLines() {
    const int c = charsPerLine();
    const int length = static_cast<int>(buffer_.size());
    auto store = [&](int line, int start, int count) {
        const size_t i = static_cast<size_t>(line);
        if (lineStart_[i] != start || lineLength_[i] != count) dirty_[i] = true;
        lineStart_[i] = start;
        lineLength_[i] = count;
    };
    int p = 0;
    int line = 0;
    for (;;) {
        const size_t cr = buffer_.find(carriageReturn, static_cast<size_t>(p));
        const bool restHasReturn = cr != std::string::npos;
        // A last part that fits is stored after the loop. A return still ahead needs one more
        // line, so on the last line it ends in failure.
        if ((line == maxLines - 1 || length - p <= c) && !restHasReturn) break;
        int end = 0;
        int skip = 0;
        // A return right after a full line ends that line; it does not
        // leave an empty one behind it.
        if (restHasReturn && static_cast<int>(cr) - p <= c) {
            end = static_cast<int>(cr);
            skip = 1;
        } else {
            int s = std::min(p + c, length - 1);
            while (s > p && buffer_[static_cast<size_t>(s)] != ' ') --s;
            if (s > p) {
                end = s;
                skip = 1;
            } else {
                end = p + c;  // a word longer than the line is cut
            }
        }
        store(line, p, end - p);
        p = end + skip;
        // The lines stored so far stay overwritten and lastLine keeps its old value, so whoever
        // undoes an edit must format again.
        if (++line >= maxLines) return false;
    }
    const int rest = length - p;
    if (rest > c || buffer_.find(carriageReturn, static_cast<size_t>(p)) != std::string::npos) return false;
    store(line, p, rest);
    lastLine = line;
    // Lines no longer used are emptied and flagged, so that the words they showed are painted
    // over.
    for (int later = line + 1; later < maxLines; ++later) {
        const size_t i = static_cast<size_t>(later);
        if (lineStart_[i] != 0 || lineLength_[i] != 0) dirty_[i] = true;
        lineStart_[i] = 0;
        lineLength_[i] = 0;
    }
    return true;
}

void Editor::cursorFromOffset() {
    int line = 0;
    for (int i = 1; i <= lastLine; ++i)
        if (lineStart_[static_cast<size_t>(i)] <= cursorOffset) line = i;
    cursorLine = line;
    cursorColumn = cursorOffset - lineStart_[static_cast<size_t>(line)];
}

// Sets only the offset; the caller runs cursorFromOffset afterwards. A column cut to a shorter
// line is not remembered for the next move.
void Editor::moveToLineColumn(int line, int column) {
    line = std::clamp(line, 0, lastLine);
    column = std::clamp(column, 0, lineLength(line));
    cursorOffset = lineStart(line) + column;
}

// Tries the edit on the real text and takes it back if the lines run out. The result is true even
// then: a refused character still counts as used.
bool Editor::typeCharacter(char ch) {
    state |= stEdited;
    markDirty(cursorLine);
    const size_t at = static_cast<size_t>(cursorOffset);
    // At the end there is nothing to overwrite, so overwrite mode inserts as well. The length
    // limit stops insertions but not overwriting.
    const bool appending = at >= buffer_.size();
    if (insertMode || appending) {
        if (static_cast<int>(buffer_.size()) >= maxLength) return true;
        buffer_.insert(at, 1, ch);
        if (formatLines()) {
            ++cursorOffset;
        } else {
            buffer_.erase(at, 1);
            formatLines();
        }
    } else {
        const char old = buffer_[at];
        buffer_[at] = ch;
        if (formatLines()) {
            ++cursorOffset;
        } else {
            buffer_[at] = old;
            formatLines();
        }
    }
    return true;
}

// Returns whether the key was used; on false the caller neither repaints nor clears the event.
// Only the text and the offset change here, so cursorLine and cursorColumn still describe the
// place before the key.
bool Editor::handleKey(uint16_t code) {
    const int length = static_cast<int>(buffer_.size());
    const int lineEnd = lineStart(cursorLine) + lineLength(cursorLine);
    switch (code) {
        case kbLeft:
        case kbBackspace: {
            if (cursorOffset == 0) return true;
            int target = cursorOffset - 1;
            if (cursorColumn == 0 && cursorLine > 0) {
                // The end of the line above; where a long word was cut it
                // is this very offset, so step onto its last character.
                target = lineStart(cursorLine - 1) + lineLength(cursorLine - 1);
                if (target == cursorOffset) --target;
            }
            cursorOffset = target;
            // Backspace is a step to the left followed by Delete.
            if (code == kbLeft) return true;
            [[fallthrough]];
        }
        case kbDelete:
            if (buffer_.empty() || cursorOffset >= static_cast<int>(buffer_.size())) return true;
            {
                const size_t at = static_cast<size_t>(cursorOffset);
                const char removed = buffer_[at];
                buffer_.erase(at, 1);
                markDirty(cursorLine);
                // Even a deletion can need more room. With two lines of ten, "aaaaaa bbb cccccccc"
                // fits, but without its second space the joined word has eleven characters and no
                // longer does.
                if (!formatLines()) {
                    buffer_.insert(at, 1, removed);
                    formatLines();
                }
            }
            return true;
        case kbCtrlY: {
            const size_t start = static_cast<size_t>(lineStart(cursorLine));
            // The last line loses its text but keeps the break before it; any other line goes
            // together with the break that ends it.
            if (cursorLine == lastLine)
                buffer_.resize(start);
            else
                buffer_.erase(start, static_cast<size_t>(lineStart(cursorLine + 1)) - start);
            cursorOffset = static_cast<int>(start);
            // Lines below move up whole: same starts and lengths can now hold other words.
            for (int i = cursorLine; i < maxLines; ++i) markDirty(i);
            formatLines();
            return true;
        }
        case kbHome:
            cursorOffset = lineStart(cursorLine);
            return true;
        case kbEnd:
            cursorOffset = lineEnd;
            return true;
        case kbUp:
            // At the first line, as at the last one for Down, the key is left unused for others to
            // handle.
            if (cursorLine == 0) return false;
            moveToLineColumn(cursorLine - 1, cursorColumn);
            return true;
        case kbDown:
            if (cursorLine >= lastLine) return false;
            moveToLineColumn(cursorLine + 1, cursorColumn);
            return true;
        case kbPgUp:
            moveToLineColumn(0, cursorColumn);
            return true;
        case kbPgDn:
            moveToLineColumn(lastLine, cursorColumn);
            return true;
        case kbRight:
            // Past the end of a line the step goes to the next line's start, jumping over the
            // space or return between them.
            if (cursorOffset < lineEnd)
                ++cursorOffset;
            else if (cursorLine < lastLine)
                cursorOffset = lineStart(cursorLine + 1);
            return true;
        case kbInsert:
            insertMode = !insertMode;
            return true;
        // Steps back over separators, then to the start of the word before them: in "one two",
        // offset 4 goes to 0. The first step back also keeps the index inside the text when the
        // cursor is at its end.
        case kbCtrlLeft: {
            int o = cursorOffset;
            if (o > 0) --o;
            while (o > 0 && separates(buffer_[static_cast<size_t>(o)])) --o;
            while (o > 0 && !separates(buffer_[static_cast<size_t>(o - 1)])) --o;
            cursorOffset = o;
            return true;
        }
        // Leaves the current word and the separators after it: in "one two", offset 1 goes to 3
        // and then to 4.
        case kbCtrlRight: {
            int o = cursorOffset;
            while (o < length && !separates(buffer_[static_cast<size_t>(o)])) ++o;
            while (o < length && separates(buffer_[static_cast<size_t>(o)])) ++o;
            cursorOffset = o;
            return true;
        }
        case kbEsc:
        case kbTab:
            return false;
        default:
            break;
    }
    const char ch = static_cast<char>(code & 0x00FF);
    // Control characters other than Enter would only type invisible marks
    // (the delimiter among them).
    if (static_cast<unsigned char>(ch) < ' ' && ch != carriageReturn) return false;
    return typeCharacter(ch);
}

void Editor::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.kind) {
        case evKeyboard: {
            std::fill(dirty_.begin(), dirty_.end(), false);
            const bool wasShown = cursorShown;
            // The old cursor has to be erased while line, column and insertMode are still those it
            // was drawn with.
            hideCursor();
            const bool used = handleKey(event.code);
            if (used) {
                cursorFromOffset();
                // Runs to maxLines, not lastLine, so that lines the edit has emptied are cleared
                // too.
                for (int i = 0; i < maxLines; ++i)
                    if (dirty_[static_cast<size_t>(i)]) drawLine(i);
                clearEvent(event);
            }
            if (wasShown) showCursor();
            break;
        }
        case evMouse:
            if (!(event.code & msLeftPressed)) {
                // Mouse events without the left button are swallowed; a left press outside the
                // editor is passed on.
                clearEvent(event);
            } else if (containsPoint(event.where)) {
                const Point p = makeLocal(event.where);
                const bool wasShown = cursorShown;
                hideCursor();
                moveToLineColumn(p.y / charHeight(), p.x / charWidth);
                cursorFromOffset();
                if (wasShown || (state & stFocused)) showCursor();
                clearEvent(event);
            }
            break;
        case evBroadcast:
            if (event.code == cmIdle && (state & stFocused)) blink();
            break;
        default:
            break;
    }
}

// Toggles the cursor once the interval has passed, then asks to be woken at the next change.
void Editor::blink() {
    const uint32_t now = clockTicks();
    if (now >= nextBlink) {
        if (cursorShown)
            hideCursor();
        else
            showCursor();
        nextBlink = now + static_cast<uint32_t>(blinkInterval);
    }
    // The event loop sleeps through ticks nobody asked for.
    if (state & stFocused) idleByTick(nextBlink);
}

void Editor::setState(uint16_t bits, bool on, bool redraw) {
    const uint16_t lost = on ? 0 : bits & (stSelected | stFocused | stActive | stVisible);
    // The cursor goes before the state changes, and showCursor refuses to bring it back while
    // dragging or without focus. The blink is put off by a whole interval.
    if (lost != 0 || (on && (bits & stDragging))) {
        hideCursor();
        nextBlink = clockTicks() + static_cast<uint32_t>(blinkInterval);
    }
    View::setState(bits, on, redraw);
    if (state & stFocused) idleByTick(nextBlink);
}

// Painting twice cancels out only if position, shape and colour are the same both times. The draw
// mode is left at replace, whatever it was before.
void Editor::paintCursor() {
    setClip();
    hidePointer();
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    const int h = charHeight();
    const int x = at.x + charWidth * cursorColumn + textInset;
    gfx::setDrawMode(gfx::DrawMode::exclusiveOr);
    gfx::setColour(colours[3]);
    // A bar in insert mode, a block over the character in overwrite mode. After the last column
    // there is no cell to cover, so the bar is used there too.
    if (insertMode || cursorColumn >= charsPerLine()) {
        const int bottom = at.y + cursorCellHeight * (cursorLine + 1) - 3;
        gfx::line(x, bottom, x, bottom - (h - 5) + 1);
    } else {
        const int top = at.y + cursorCellHeight * cursorLine;
        gfx::fillRect(x, top + 2, x + charWidth - 1, top + cursorCellHeight - 4);
    }
    gfx::setDrawMode(gfx::DrawMode::replace);
    gfx::setColour(savedColour);
    showPointer();
}

void Editor::showCursor() {
    if (cursorShown || (state & stDragging) || !(state & stFocused) || !(state & stVisible)) return;
    paintCursor();
    cursorShown = true;
}

void Editor::hideCursor() {
    if (!cursorShown) return;
    paintCursor();
    cursorShown = false;
}

// Builds the line at the top of page 1 and copies it to the screen in one piece, so the cleared
// background never shows.
void Editor::drawLine(int line) {
    if (line < 0 || line >= maxLines) return;
    setClip();
    hidePointer();
    if (fontHeight != 0) setFont(fontHeight);
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    // Keeps the screen position's remainder modulo 8, so source and target are aligned alike. The
    // second step makes it positive for a view left of the screen: -3 gives 5.
    const int x0 = ((at.x % 8) + 8) % 8;
    const int h = charHeight();
    gfx::setPage(1);
    gfx::resetClip();
    gfx::setColour(colour);
    gfx::fillRect(x0, 0, x0 + extent.x, h - 1);

    // The colour at the line's start follows from the delimiters before it.
    const size_t start = static_cast<size_t>(lineStart(line));
    const size_t end = start + static_cast<size_t>(lineLength(line));
    bool marked =
        delimiter != 0 && std::count(buffer_.begin(), buffer_.begin() + static_cast<long>(start), delimiter) % 2;
    gfx::setJustify(-1, -1);
    gfx::moveTo(x0 + textInset, h - 1);
    size_t runStart = start;
    // The pass at i == end has no character to read; it draws the run still open. With '~' as
    // delimiter, "a~b" draws "a" in colours[0] and "b" in colours[1].
    for (size_t i = start; i <= end; ++i) {
        if (i < end && (delimiter == 0 || buffer_[i] != delimiter)) continue;
        gfx::setColour(marked ? colours[1] : colours[0]);
        gfx::text(std::string_view(buffer_).substr(runStart, i - runStart));
        marked = !marked;
        runStart = i + 1;
    }

    copyRect(*this, x0, 0, x0 + extent.x, h - 1, at.x, at.y + line * h, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    if (fontHeight != 0) setFont(Screen::lineHeight());
    showPointer();
}

// Formats first, as drawLine relies on the line table; a text that does not fit leaves the screen
// untouched.
void Editor::draw() {
    if (!formatLines()) return;
    View::draw();
    for (int i = 0; i <= lastLine; ++i) drawLine(i);
    // The cursor has just been painted over. Calling hideCursor instead would draw it again.
    cursorShown = false;
    blink();
}

BevelEditor::BevelEditor(const Rect& bounds, uint16_t background, const BevelEditorColours& c, int lines, int length,
                         int thickness, char delimiterChar, int font, int blink)
    : Editor(bounds, background, EditorColours{c[0], c[1], c[2], c[3]}, lines, length, delimiterChar, font, blink),
      bevelLight(c[4]),
      bevelDark(c[5]),
      bevelThickness(static_cast<int16_t>(thickness)) {}

// Must happen here: in the base destructor the call would reach Editor::hideCursor, without the
// inset the cursor was drawn with.
BevelEditor::~BevelEditor() {
    if (owner != nullptr) hideCursor();
}

// The frame comes last, around the full extent, over whatever the base drawing left at the edge.
void BevelEditor::draw() {
    Editor::draw();
    if (!(state & stVisible)) return;
    setClip();
    hidePointer();
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    drawBevel(bevelLight, bevelDark, bevelSunken, at.x, at.y, at.x + extent.x, at.y + extent.y, bevelThickness);
    gfx::setColour(savedColour);
    showPointer();
}

void BevelEditor::drawLine(int line) {
    ScopedInset inset(*this, bevelThickness);
    Editor::drawLine(line);
}

// Showing and hiding need the same inset, or the second painting would miss the first and leave
// both on the screen.
void BevelEditor::showCursor() {
    ScopedInset inset(*this, bevelThickness);
    Editor::showCursor();
}

void BevelEditor::hideCursor() {
    ScopedInset inset(*this, bevelThickness);
    Editor::hideCursor();
}

}  // namespace toolkit
