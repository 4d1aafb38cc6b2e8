/*
 * Shows a long text in a dialog with a scroll bar and prints it on request. The Viewer struct
 * carries the state: keys, buttons and track presses change its first line, mostly through moveTo,
 * which sets the thumb to match and redraws. Dragging works the other way round, moving the thumb
 * first and deriving the line on release. The functions after the unnamed namespace hold the
 * scroll arithmetic and touch no screen.
 */
#include "trekveld/TextViewer.h"

#include <algorithm>
#include <string>

#include "platform/Session.h"
#include "platform/clock/Timer.h"
#include "platform/printer/Printer.h"
#include "platform/video/Graphics.h"
#include "trekveld/CommandReader.h"
#include "trekveld/Commands.h"
#include "trekveld/Dialogs.h"
#include "trekveld/Idle.h"
#include "trekveld/Printing.h"

namespace trek {

namespace gfx = platform::gfx;

namespace {

// One less than the 15 visible lines, so a full page step keeps one line of the old page in view.
constexpr int pageStep = 14;
constexpr int textLeft = 16;
constexpr int textRight = 284;
constexpr int textTop = 36;
constexpr int textBottom = 159;
constexpr int lineChars = 33;
constexpr int barX = 288;
constexpr int trackBottom = TrackTop + ThumbTravel + ThumbSize - 1;  // 139
constexpr int lastThumbTop = TrackTop + ThumbTravel;                 // 120
constexpr int repeatTicks = 3;

struct Viewer {
    std::string title;
    TextLines lines;
    int first = 0;
    int thumb = TrackTop;  // where the thumb is drawn
    int count() const { return static_cast<int>(lines.size()); }
    // The highest first line that still fills the window: 40 lines give 25. A text of 15 lines or
    // fewer gives 0, which also keeps the bounds in moveTo's clamp in order.
    int last() const { return std::max(0, count() - ViewerLines); }
};

bool inTrack(int x, int y) { return x >= barX && x < barX + ThumbSize && y >= TrackTop && y <= trackBottom; }

// The fill wipes the previous lines, since a shorter line would not cover a longer one. Lines are
// cut to 33 characters to stay within the text area.
void drawLines(const Viewer& v) {
    gfx::setColour(colFace);
    gfx::fillRect(textLeft, textTop, textRight, textBottom);
    gfx::setColour(colBlack);
    gfx::setJustify(-1, 0);
    for (int i = 0; i < ViewerLines && v.first + i < v.count(); ++i) {
        gfx::moveTo(textLeft, 40 + 8 * i);
        gfx::text(v.lines[static_cast<size_t>(v.first + i)].substr(0, lineChars));
    }
}

// Repaints the whole track to wipe the old thumb, but leaves the outer columns 288 and 307 alone.
void drawThumb(int top) {
    gfx::setColour(colShadow);
    gfx::fillRect(barX + 1, TrackTop, barX + ThumbSize - 2, trackBottom);
    drawPanel(Panel{barX, top, ThumbSize, ThumbSize, 2, Colours{}, false});
}

// With text false only the scroll bar is drawn, as a drag needs while the lines stay put.
void redraw(Viewer& v, bool text) {
    hidePointer();
    if (text) drawLines(v);
    drawThumb(v.thumb);
    showPointer();
}

// Callers may pass a line out of range, such as first - 1 at the top; it is clamped here. When
// nothing changes there is no redraw, so a key held at either end does not make the window
// flicker.
void moveTo(Viewer& v, int first) {
    first = std::clamp(first, 0, v.last());
    if (first == v.first) return;
    v.first = first;
    v.thumb = thumbTop(v.first, v.count());
    redraw(v, true);
}

// The positions are literals: the down button at 140 starts just below trackBottom, so a change to
// TrackTop or ThumbTravel has to move the buttons as well.
void build(const Viewer& v) {
    addPanel(slotViewer, Panel{8, 12, 304, 176, 2, Colours{}, false});
    addPanel(slotViewer, Panel{12, 16, 296, 16, 1, Colours{}, true});
    addPanel(slotViewer, Panel{barX, 36, ThumbSize, 120, 1, Colours{}, true});
    auto add = [](int x, int y, int w, const char* label, int code, uint8_t mask) {
        Button b;
        b.x = x, b.y = y, b.w = w, b.label = label, b.code = code, b.hotMask = mask;
        addButton(slotViewer, b);
    };
    add(168, 160, 80, "Ok", cmOk, 0x01);
    add(72, 160, 80, "Print", cmPrint, 0x01);
    add(barX, 36, ThumbSize, "\x1e", cmUp, 0);
    add(barX, 140, ThumbSize, "\x1f", cmDown, 0);
    addText(slotViewer, Text{160, 24, colHot, colBlack, raisedText, v.title});
}

// Holding the left button in the track pages towards the press, every few
// ticks, without turning round when the thumb passes the pointer.
void pageWhileHeld(Viewer& v, bool up) {
    // The test comes last so that a short click, its button already up again, still moves one
    // page.
    do {
        moveTo(v, up ? pageUp(v.first) : pageDown(v.first, v.count()));
        platform::waitTicks(repeatTicks);
    } while (leftButtonHeld() && !platform::quitRequested());
}

// Only the thumb follows the pointer during the drag; the text changes on release. Letting go
// outside the track puts the thumb back and keeps the line.
void dragThumb(Viewer& v) {
    const int grabbedAt = v.thumb;
    // Read before the loop too, so that p holds a position even when the button is already up.
    Click p = pointerPosition();
    while (leftButtonHeld() && !platform::quitRequested()) {
        p = pointerPosition();
        if (inTrack(p.x, p.y)) {
            // Holds the thumb 8 pixels above the pointer, within 56 to 120: a pointer at 100 gives
            // 92, one at 60 gives 52, which is raised to 56.
            const int top = std::clamp(p.y - 8, TrackTop, lastThumbTop);
            if (top != v.thumb) {
                v.thumb = top;
                redraw(v, false);
            }
        }
        idleForInput();
    }
    if (!inTrack(p.x, p.y)) {
        v.thumb = grabbedAt;
        redraw(v, false);
        return;
    }
    const int first = lineForThumb(v.thumb, v.count());
    if (first != v.first) {
        v.first = first;
        v.thumb = thumbTop(first, v.count());
        redraw(v, true);
    }
}

void onClick(Viewer& v) {
    const Click c = lastClick();
    if (!inTrack(c.x, c.y)) return;
    if (c.y >= v.thumb && c.y < v.thumb + ThumbSize)
        dragThumb(v);
    else
        pageWhileHeld(v, c.y < v.thumb);
}

enum class ViewerExit { close, print };

ViewerExit viewerLoop(Viewer& v) {
    redraw(v, true);
    for (;;) {
        int code = readCommand();
        switch (code) {
            case cmNone:
                idleForInput();
                break;
            case cmUp:
                moveTo(v, v.first - 1);
                break;
            case cmDown:
                moveTo(v, v.first + 1);
                break;
            case cmPageUp:
                moveTo(v, pageUp(v.first));
                break;
            case cmPageDown:
                moveTo(v, pageDown(v.first, v.count()));
                break;
            case cmHome:
                moveTo(v, 0);
                break;
            case cmEnd:
                moveTo(v, v.last());
                break;
            case cmMissed:
                onClick(v);
                break;
            case cmOk:
            case cmEscape:
            case cmEnter:
                return ViewerExit::close;
            case cmPrint:
                return ViewerExit::print;
            default:
                break;
        }
    }
}

}  // namespace

int thumbTop(int first, int count) {
    const int span = count - ViewerLines;
    if (span <= 0) return TrackTop;
    return TrackTop + (2 * first * ThumbTravel + span) / (2 * span);
}

int lineForThumb(int top, int count) {
    const int span = std::max(0, count - ViewerLines);
    int first = (top - TrackTop) * span / ThumbTravel;
    if (top != TrackTop && first < 1) first = 1;
    return std::min(first, span);
}

int pageDown(int first, int count) {
    for (int i = 0; i < pageStep && first + ViewerLines < count; ++i) ++first;
    return first;
}

int pageUp(int first) { return std::max(0, first - pageStep); }

// The Viewer outlives each run of the dialog, so after printing the box opens again at the line
// the reader had reached.
void showTextViewer(std::string_view title, TextLines screenText, TextLines printVersion) {
    Viewer v;
    v.title = std::string(title);
    v.lines = linesBeforeMarker(screenText);
    for (;;) {
        v.thumb = thumbTop(v.first, v.count());
        ViewerExit exit = runDialog(
            slotViewer, [&] { build(v); }, [&] { return viewerLoop(v); });
        if (exit == ViewerExit::close) return;
        // The spooler's job is named after the text as well as the program.
        platform::Printer& printer = platform::currentPrinter();
        printer.setJobName(title);
        printText(printVersion);
        printer.setJobName("");
    }
}

}  // namespace trek
