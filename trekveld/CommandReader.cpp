#include "trekveld/CommandReader.h"

#include <array>

#include "platform/Session.h"
#include "platform/clock/Timer.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "trekveld/Commands.h"
#include "trekveld/DialogSlots.h"
#include "trekveld/Idle.h"

namespace trek {

bool mouseInUse = true;

namespace {

constexpr int scanAlt = 0x38;
constexpr int scanX = 45;

// The order decides which of several held keys wins: Escape first.
constexpr std::array<int, 22> keyOrder{
    cmEscape, cmHelp,   cmRestart,  cmAbout, cmYes,  cmNo,  cmExit,       cmCancel,  cmWarranty, cmPrint, cmUp,
    cmDown,   cmPageUp, cmPageDown, cmEnter, cmHome, cmEnd, cmStartAgain, cmQuarnel, cmRevision, cmOk,    cmPause,
};

bool autoRepeat = false;
Click click;

bool held(int scan) { return platform::isKeyHeld(static_cast<uint8_t>(scan)); }

// Without pumping: one poll reads the whole table as of one moment.
bool inTable(int scan) { return platform::currentKeyboard().isKeyHeld(static_cast<uint8_t>(scan)); }

bool keyHeldFor(int code) {
    if (code == cmExit) return inTable(scanAlt) && inTable(scanX);
    return inTable(code);
}

bool stepsByRepeat(int code) { return code == cmUp || code == cmDown || code == cmPageUp || code == cmPageDown; }

void idle() { idleForInput(); }

Button* findButton(int code, int x, int y, bool byCode) {
    const int top = topDialog();
    if (top < 0) return nullptr;
    for (Button& b : dialogSlots[static_cast<size_t>(top)].buttons) {
        if (!b.enabled) continue;
        if (byCode ? b.code == code : b.contains(x, y)) return &b;
    }
    return nullptr;
}

void drawPressed(const Button& b, bool pressed) {
    hidePointer();
    drawButton(b, pressed);
    showPointer();
}

// Waits out one key press: the stepping keys pace their repeat, every other
// key is waited on until it is let go.
void awaitKey(int code) {
    if (stepsByRepeat(code)) {
        platform::waitTicks(2);
        return;
    }
    const int scan = code == cmExit ? scanX : code;
    while (held(scan) && !platform::quitRequested()) idle();
}

void keyFeedback(int code) {
    const int top = topDialog();
    if (top < 0) return;
    // Copies: a button list cannot change while we wait, but the drawing
    // must not depend on that.
    std::vector<Button> pressed;
    for (const Button& b : dialogSlots[static_cast<size_t>(top)].buttons)
        if (b.enabled && b.code == code) pressed.push_back(b);
    // In a dialog a key is a press even without a button to show it:
    // otherwise PgDn, which has none, pages on every poll while a tap is
    // still down, and an Escape that closes a viewer closes the box behind
    // it as well. Over the play screen nothing waits, so that the steps
    // keep their pace while a key that is no command of play is held.
    if (pressed.empty() && top == slotButtonBar) return;
    for (const Button& b : pressed) drawPressed(b, true);
    awaitKey(code);
    for (const Button& b : pressed) drawPressed(b, false);
}

int mouseCommand() {
    int x = 0, y = 0;
    if (platform::mousePressCount(1, x, y) > 0) return cmEscape;
    const bool pressed = platform::mousePressCount(0, x, y) > 0;
    const bool repeating = autoRepeat && leftButtonHeld();
    if (!leftButtonHeld()) autoRepeat = false;
    if (!pressed && !repeating) return cmNone;
    if (!pressed) x = pointerPosition().x, y = pointerPosition().y;
    click = {x, y};
    Button* hit = findButton(0, x, y, false);
    // A repeating arrow whose button was dragged off it repeats nothing:
    // no command, so that the loop sleeps until the mouse moves again
    // instead of taking a miss at every poll.
    if (hit == nullptr) return pressed ? cmMissed : cmNone;
    const Button b = *hit;
    drawPressed(b, true);
    int code = cmMissed;
    if (stepsByRepeat(b.code)) {
        autoRepeat = true;
        platform::waitTicks(2);
        code = b.code;
    } else {
        while (leftButtonHeld() && b.contains(pointerPosition().x, pointerPosition().y) && !platform::quitRequested())
            idle();
        if (!leftButtonHeld() && b.contains(pointerPosition().x, pointerPosition().y)) code = b.code;
    }
    drawPressed(b, false);
    return code;
}

}  // namespace

int readCommand() {
    platform::pump();
    if (platform::quitRequested()) return cmEscape;
    for (int code : keyOrder) {
        if (keyHeldFor(code)) {
            keyFeedback(code);
            return code;
        }
    }
    if (!mouseInUse) return cmNone;
    return mouseCommand();
}

Click lastClick() { return click; }

bool leftButtonHeld() {
    if (!mouseInUse) return false;
    int buttons = 0, x = 0, y = 0;
    platform::mouseStatus(buttons, x, y);
    return (buttons & platform::mouseLeftBit) != 0;
}

Click pointerPosition() {
    int buttons = 0, x = 0, y = 0;
    platform::mouseStatus(buttons, x, y);
    return {x, y};
}

void hidePointer() {
    if (mouseInUse) platform::currentMouse().hide();
}

void showPointer() {
    if (mouseInUse) platform::currentMouse().show();
}

void stopAutoRepeat() { autoRepeat = false; }

}  // namespace trek
