/*
 * Builds the game's dialogs out of slots and runs the ones that want an answer. Those go through
 * runDialog, which calls a build function to fill the slot and then a loop that reads commands
 * until one of them decides the result. The button bar and the notices have no loop: they are
 * opened and left on the screen while the caller goes on. Drawing is bracketed by hidePointer and
 * showPointer, and these calls have to stay in pairs.
 */
#include "trekveld/Dialogs.h"

#include <array>
#include <string>

#include "platform/Session.h"
#include "platform/input/Mouse.h"
#include "trekveld/Commands.h"
#include "trekveld/Idle.h"
#include "trekveld/Texts.h"

namespace trek {

namespace {

constexpr int buttonBarY = 175;
constexpr int barRowsTop = 144;
constexpr int centreX = 160;

Panel body(int x, int y, int w, int h) { return Panel{x, y, w, h, 2, Colours{}, false}; }
Panel strip(int x, int y, int w, int h) { return Panel{x, y, w, h, 1, Colours{}, true}; }

// The height of 20 and the bevel of 4 come from the defaults in Button, and so does the enabled
// state.
Button button(int x, int y, int w, std::string label, int code, uint8_t hotMask) {
    Button b;
    b.x = x;
    b.y = y;
    b.w = w;
    b.label = std::move(label);
    b.code = code;
    b.hotMask = hotMask;
    return b;
}

// In "ALT eXit" characters 0 to 2 are "ALT" and the X is character 5, hence bit 5 or 0x20.
constexpr uint8_t altXMask = 0x07 | 0x20;  // "ALT" and the X of "eXit"

Text title(int y, std::string s) { return Text{centreX, y, colHot, colBlack, raisedText, std::move(s)}; }
Text line(int y, uint8_t colour, uint8_t shadow, std::string_view s) {
    return Text{centreX, y, colour, shadow, shadedText, std::string(s)};
}

int nextCommand() {
    int code = readCommand();
    // Idling happens just when there was no command, so waiting commands are handled without a
    // pause between them.
    if (code == cmNone) idleForInput();
    return code;
}

// Enter counts as yes and Escape as no. Other codes are dropped, so the question stays open until
// it is answered.
bool yesNoLoop() {
    for (;;) {
        int code = nextCommand();
        if (code == cmYes || code == cmEnter) return true;
        if (code == cmNo || code == cmEscape) return false;
    }
}

// The box covers rows 40 to 119. The three lines are centred on rows 68, 76 and 84, which leaves
// them clear of the heading strip above and the buttons at 96.
bool question(int slot, const char* heading, const std::array<const char*, 3>& lines) {
    return runDialog(
        slot,
        [&] {
            addPanel(slot, body(80, 40, 160, 80));
            addPanel(slot, strip(84, 44, 152, 16));
            addButton(slot, button(112, 96, 40, "Yes", cmYes, 0x01));
            addButton(slot, button(168, 96, 40, "No", cmNo, 0x01));
            addText(slot, title(52, heading));
            for (size_t i = 0; i < lines.size(); ++i)
                addText(slot, line(68 + 8 * static_cast<int>(i), colWhite, colBlack, lines[i]));
        },
        yesNoLoop);
}

// Stays set after the about box closes, so buildAbout includes the revision line the next time the
// box is built.
bool revisionShown = false;

// Paints the line straight into the open box. Position and colours must match the revision text in
// buildAbout, or the line would change when the box is opened again.
void drawRevision() {
    drawText(Text{centreX, 24 + 8 * 4, colBlack, colHighlight, shadedText, std::string(revisionLine)});
}

AboutChoice aboutLoop() {
    // Panel 1 is the sunken strip because buildAbout adds it second; changing the order there
    // would move the clickable area. The reference holds because nothing adds panels while the
    // loop runs.
    const Panel& titleStrip = dialogSlots[slotAbout].panels[1];
    for (;;) {
        int code = nextCommand();
        // A cmMissed click inside the strip, x 20 to 157 and y 32 to 65, is turned into
        // cmRevision; elsewhere it falls through to the default case and does nothing.
        if (code == cmMissed) {
            Click c = lastClick();
            if (c.x >= titleStrip.x && c.x < titleStrip.x + titleStrip.w && c.y >= titleStrip.y &&
                c.y < titleStrip.y + titleStrip.h)
                code = cmRevision;
        }
        switch (code) {
            case cmOk:
            case cmEscape:
            case cmEnter:
                return AboutChoice::close;
            case cmWarranty:
                return AboutChoice::warranty;
            case cmQuarnel:
                return AboutChoice::quarnel;
            case cmRevision:
                if (!revisionShown) {
                    revisionShown = true;
                    // The pointer is taken off the screen while the line is painted, so that it
                    // does not later put back old pixels over the new text.
                    hidePointer();
                    drawRevision();
                    showPointer();
                }
                break;
            default:
                break;
        }
    }
}

void buildAbout() {
    addPanel(slotAbout, body(8, 12, 304, 176));
    addPanel(slotAbout, strip(20, 32, 138, 34));
    addButton(slotAbout, button(24, 160, 80, "Quarnel", cmQuarnel, 0x01));
    addButton(slotAbout, button(120, 160, 80, "Warranty", cmWarranty, 0x01));
    addButton(slotAbout, button(216, 160, 80, "Ok", cmOk, 0x01));
    const auto lines = aboutText();
    for (size_t i = 0; i < lines.size(); ++i)
        addText(slotAbout, line(24 + 8 * static_cast<int>(i), colBlack, colHighlight, lines[i]));
    addText(slotAbout, Text{90, 51, colBlack, colWhite, shadedText, "TREKVELD"});
    if (revisionShown)
        addText(slotAbout, Text{centreX, 24 + 8 * 4, colBlack, colHighlight, shadedText, std::string(revisionLine)});
}

}  // namespace

void freePointer() {
    if (!mouseInUse) return;
    platform::Mouse& mouse = platform::currentMouse();
    mouse.setLimitsX(0, 319);
    mouse.setLimitsY(0, 199);
}

void confinePointer() {
    if (!mouseInUse) return;
    platform::Mouse& mouse = platform::currentMouse();
    mouse.setLimitsX(0, 319);
    // Limits the pointer to rows 144 to 199, which includes some rows above the buttons at 175.
    mouse.setLimitsY(barRowsTop, 199);
}

void openButtonBar() {
    // Emptying the slot first keeps a second call from adding the same four buttons again.
    freeDialog(slotButtonBar);
    // The buttons are 78 wide but 77 apart, so neighbours share one outline column: the first
    // covers 6 to 83 and the second starts at 83.
    addButton(slotButtonBar, button(6, buttonBarY, 78, "F1 Help", cmHelp, 0x03));
    addButton(slotButtonBar, button(83, buttonBarY, 78, "F4 Start", cmRestart, 0x03));
    addButton(slotButtonBar, button(160, buttonBarY, 78, "F9 About", cmAbout, 0x03));
    addButton(slotButtonBar, button(237, buttonBarY, 78, "ALT eXit", cmExit, altXMask));
    hidePointer();
    // The bar has no panel, so there is no rectangle to save or restore for it.
    openDialog(slotButtonBar, false);
    showPointer();
}

void drawButtonBar(bool enabled) {
    // The flags are stored in the slot itself, so later redraws of the bar keep the same look
    // until this is called again.
    for (Button& b : dialogSlots[slotButtonBar].buttons) b.enabled = enabled;
    hidePointer();
    drawSlot(slotButtonBar);
    showPointer();
}

bool askExit() {
    return question(slotExit, "Exit, stage left!", {"Do you still wish", "to exit from this", "program?"});
}

bool askRestart() {
    return question(slotRestart, "D\x82j\x85 Vu!", {"Do you wish to", "start again from", "the beginning?"});
}

bool askRetry(std::span<const std::string_view> lines, std::string_view message) {
    return runDialog(
        slotRetry,
        [&] {
            const Colours retry{colRetryFace, colRetryHighlight, colRetryShadow};
            Panel outer = body(32, 32, 256, 96);
            Panel head = strip(36, 36, 248, 16);
            // Both panels take the retry colours here, since body and strip hand out the usual
            // ones.
            outer.colours = head.colours = retry;
            addPanel(slotRetry, outer);
            addPanel(slotRetry, head);
            Button yes = button(112, 104, 40, "Yes", cmYes, 0x01);
            Button no = button(168, 104, 40, "No", cmNo, 0x01);
            yes.colours = no.colours = retry;
            addButton(slotRetry, yes);
            addButton(slotRetry, no);
            addText(slotRetry, title(44, "Whoops!"));
            // The shadow has the colour of the face, so these lines look flat. They sit on rows
            // 60, 68 and so on, with the message fixed at 80; a third line at 76 would run into
            // it.
            for (size_t i = 0; i < lines.size(); ++i)
                addText(slotRetry, line(60 + 8 * static_cast<int>(i), colBlack, colRetryFace, lines[i]));
            addText(slotRetry, line(80, colWhite, colBlack, message));
        },
        yesNoLoop);
}

LevelCompleteAnswer askLevelComplete() {
    return runDialog(
        slotComplete,
        [] {
            addPanel(slotComplete, body(24, 16, 272, 128));
            addPanel(slotComplete, strip(28, 20, 264, 16));
            addButton(slotComplete, button(48, 120, 104, "Start Again", cmStartAgain, 0x01));
            addButton(slotComplete, button(168, 120, 104, "ALT eXit", cmExit, altXMask));
            addText(slotComplete, title(28, "EUREKA!!!"));
            const auto lines = congratulationText();
            for (size_t i = 0; i < lines.size(); ++i)
                addText(slotComplete, line(44 + 8 * static_cast<int>(i), colBlack, colHighlight, lines[i]));
        },
        [] {
            // Enter means starting again here, while Escape closes the box and lets play continue;
            // exit needs its own command.
            for (;;) {
                int code = nextCommand();
                if (code == cmStartAgain || code == cmEnter) return LevelCompleteAnswer::startAgain;
                if (code == cmExit) return LevelCompleteAnswer::exitGame;
                if (code == cmEscape) return LevelCompleteAnswer::playOn;
            }
        });
}

AboutChoice askAbout() { return runDialog(slotAbout, buildAbout, aboutLoop); }

void openLoadingNotice(bool saveBackground) {
    freeDialog(slotLoading);
    addPanel(slotLoading, body(80, 40, 160, 80));
    const char* lines[] = {"Wumpo's newest", "adventure is now", "being loaded.", "", "Please wait ..."};
    // The empty fourth entry leaves a gap at row 84 before "Please wait ...".
    for (int i = 0; i < 5; ++i) addText(slotLoading, line(60 + 8 * i, colWhite, colBlack, lines[i]));
    hidePointer();
    openDialog(slotLoading, saveBackground);
    showPointer();
}

void closeLoadingNotice(bool restoreBackground) {
    hidePointer();
    // This closes whatever dialog is on top, so the notice must be the top one by now. The slot is
    // freed afterwards because closeDialog reads its panel for the area to restore.
    closeDialog(restoreBackground);
    freeDialog(slotLoading);
    showPointer();
}

// Returns with the box still open. Its button carries cmEscape, but nothing here waits for that
// code.
void openPrintingNotice() {
    freeDialog(slotPrinting);
    addPanel(slotPrinting, body(96, 56, 128, 48));
    addPanel(slotPrinting, strip(108, 60, 104, 16));
    addButton(slotPrinting, button(112, 80, 96, "ESC Cancel", cmEscape, 0x07));
    addText(slotPrinting, title(68, "Printing"));
    hidePointer();
    openDialog(slotPrinting, true);
    showPointer();
}

void closePrintingNotice() {
    hidePointer();
    closeDialog(true);
    freeDialog(slotPrinting);
    showPointer();
}

}  // namespace trek
