/*
 * Implements a push button that turns a key or a mouse click into a command event. handleEvent
 * ignores input while the button is inactive or its command is disabled; a key then goes through
 * keyPresses and a short timed press, a left click through trackMouse. Both paths finish in
 * announce, which queues the command for the owner. The pressed flag links them to draw, which
 * builds the picture on page 1 and copies it to the screen.
 */
#include "toolkit/controls/Button.h"

#include <cctype>

#include "platform/clock/Timer.h"
#include "platform/video/Graphics.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/Screen.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

// How long a button pressed by a key stays down: about 165 ms.
constexpr int keyPressTicks = 3;
constexpr int charWidth = 8;

}  // namespace

// Post-processing gives the button a look at keys after the focused view, which keyPresses needs
// for the plain hot letter and the default Enter. A font of 0 means draw keeps the font already
// set.
Button::Button(const Rect& bounds, uint16_t faceColour, std::string_view titleText, uint16_t commandNumber,
               const ButtonColours& buttonColours, bool isDefault, int font)
    : View(bounds, faceColour),
      command(commandNumber),
      title(titleText),
      colours(buttonColours),
      fontHeight(static_cast<int16_t>(font)) {
    setName("Button");
    options |= opSelectable | opFirstClick | opPreProcess | opPostProcess;
    if (isDefault) options |= opDefault;
    eventMask |= evKeyboard;
}

Button::~Button() = default;

// While a button has the focus, Enter belongs to it, so draw takes the default frame off a default
// button elsewhere in the group.
bool Button::grabsEnter() { return true; }

// Hook for subclasses: trackMouse calls it on each pass while the pointer is over the held button.
// A press by key does not call it.
void Button::whilePressed() {}

// Returns the upper-case character after the first tilde, so "E~x~it" gives X, or 0 when there is
// no tilde or nothing follows it. The cast keeps characters above 127 from reaching toupper as
// negative values.
char Button::hotLetter() const {
    const size_t mark = title.find('~');
    if (mark == std::string::npos || mark + 1 >= title.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(title[mark + 1])));
}

void Button::draw() {
    setClip();
    // Leaves before the pointer is hidden, so hidePointer and showPointer stay paired.
    if (clip.b.x < clip.a.x || clip.b.y < clip.a.y) return;
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    // Built at the target's position within its byte, so the copy is aligned.
    const int x0 = ((at.x % 8) + 8) % 8;
    const int w = extent.x;
    const int h = extent.y;

    hidePointer();
    if (fontHeight != 0) setFont(fontHeight);
    const int savedColour = gfx::getColour();
    gfx::setPage(1);
    clipToScreen();
    gfx::setClip(clip.a.x, clip.a.y, clip.b.x, clip.b.y);
    gfx::setColour(colour);
    gfx::fillRect(x0, 0, x0 + w, h);
    drawBevel(colours[0], colours[1], pressed ? bevelSunken : bevelRaised, x0 + 2, 2, x0 + w - 2, h - 2, 2);

    gfx::setColour(colours[5]);
    View* focus = owner != nullptr ? owner->current : nullptr;
    // With no focused view, or one that leaves Enter alone, the default button shows the frame
    // that says Enter will press it.
    const bool looksDefault = (options & opDefault) && (focus == nullptr || !focus->grabsEnter());
    if ((state & stSelected) || looksDefault) gfx::box(x0, 0, x0 + w, h);
    gfx::box(x0 + 1, 1, x0 + w - 1, h - 1);

    const bool enabled = commandEnabled(command);
    if (!pressed && enabled && (state & stSelected)) {
        gfx::setColour(colours[1]);
        gfx::box(x0 + 5, 5, x0 + w - 5, h - 5);
    }

    const int textWidth = visibleLength(title, '~') * charWidth;
    // w is the last column, not the width, hence w + 1. With w 79 and a text 16 pixels wide, the
    // title starts 32 pixels in.
    int tx = x0 + ((w + 1 - textWidth) >> 1);
    int ty = (h + 1) / 2 + gfx::fontHeight() / 2;
    if (pressed) {
        tx += 2;
        ty += 1;
    }
    const uint16_t textColour = enabled ? colours[2] : colours[4];
    drawHotText(title, tx, ty, textColour, enabled ? colours[3] : textColour);

    setClip();
    copyRect(*this, x0, 0, x0 + w, h, at.x, at.y, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    // Goes back to the screen's standard font, not to whichever font was set before the call.
    if (fontHeight != 0) setFont(Screen::lineHeight());
    showPointer();
}

// The low byte of the code is the character; Enter and Alt combinations are compared as whole
// codes. A plain hot letter counts only in the post-process phase, so a focused view that takes
// text gets the letter first. Keys without a character have ch 0 and are kept out of that
// comparison.
bool Button::keyPresses(const Event& event) {
    const char hot = hotLetter();
    const int ch = event.code & 0x00FF;
    const bool postProcess = owner != nullptr && owner->phase == Group::phPostProcess;
    if ((state & stFocused) && (ch == ' ' || event.code == kbEnter)) return true;
    if (hot != 0 && event.code == altCode(hot)) return true;
    if (postProcess && hot != 0 && ch != 0 && std::toupper(ch) == hot) return true;
    return (options & opDefault) && event.code == kbEnter && postProcess;
}

// Reuses the incoming event to carry the command, so it must be queued before clearEvent wipes it.
void Button::announce(Event& event) {
    event.kind = evCommand;
    event.code = command;
    event.info = owner;
    putEvent(event);
    clearEvent(event);
}

// Runs its own event loop until the left button is up. Dragging off the button raises it and
// dragging back sinks it again, with a redraw only on a change. The release updates pressed before
// the loop ends, so letting go outside sends no command.
void Button::trackMouse(Event& event) {
    pressed = true;
    bool drawnPressed = false;
    Event fetched;
    for (;;) {
        if (pressed != drawnPressed) {
            drawView();
            drawnPressed = pressed;
        }
        getEvent(fetched);
        // Only mouse and nothing events say where the mouse is.
        if (fetched.kind == evMouse || fetched.kind == evNothing) pressed = containsPoint(fetched.where);
        if (pressed) whilePressed();
        if (fetched.kind == evMouse && (fetched.code & msLeftReleased)) break;
        // A release the full queue dropped: the button is up all the same.
        if (fetched.kind == evNothing && !(fetched.infoWord() & mbLeft)) break;
    }
    if (pressed) {
        pressed = false;
        announce(event);
    }
    // Also covers a release that itself lies outside: pressed is already false then, but the
    // sunken picture is still on screen.
    if (drawnPressed) drawView();
}

void Button::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.kind) {
        case evKeyboard:
            // Returns without clearing the event, so a key that is not for this button stays
            // available to other views.
            if (!(state & stActive) || !commandEnabled(command) || !keyPresses(event)) return;
            pressed = true;
            drawView();
            platform::waitTicks(keyPressTicks);
            pressed = false;
            drawView();
            announce(event);
            break;
        case evMouse:
            if (!(state & stActive) || !commandEnabled(command)) return;
            if ((event.code & msLeftPressed) && containsPoint(event.where)) trackMouse(event);
            clearEvent(event);
            break;
        case evBroadcast:
            if (event.infoWord() != command) return;
            if (event.code == cmCommandDisabled) {
                // The option goes first, so that selectNext no longer finds this button selectable
                // when it moves the selection on.
                options &= static_cast<uint16_t>(~opSelectable);
                if ((state & stSelected) && owner != nullptr) owner->selectNext(true);
                drawView();
            } else if (event.code == cmCommandEnabled) {
                options |= opSelectable;
                drawView();
            }
            break;
        default:
            break;
    }
}

void Button::setState(uint16_t bits, bool on, bool redraw) {
    View::setState(bits, on, redraw);
    if (redraw && (bits & (stSelected | stFocused))) drawView();
}

}  // namespace toolkit
