#pragma once
// Windows and the message loop. A window is a rectangle on the screen with
// a procedure that receives messages; controls are child windows of a
// dialog. Input comes from the platform's BIOS keyboard and mouse driver,
// window timers from the platform clock, so a waiting loop sleeps.
//
// Messages for a window are delivered in the order posted; WM_TIMER is
// made when the queue is empty, at most one pending per timer, as the old
// system coalesced them. Painting happens when nothing else is queued.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/SecretText.h"
#include "platform/win/WinTypes.h"

namespace win {

class DialogFont;
struct Window;
using WndProc = LResult (*)(Window* window, unsigned message, WParam wParam, LParam lParam);

// What kind of thing a window is; the dialog manager draws and operates the
// control kinds.
enum class WindowKind : uint8_t {
    plain,
    dialog,
    pushButton,
    defPushButton,
    checkBox,
    groupBox,
    textLeft,
    textRight,
    textCentre,
    dropDownList,
    icon,
    ownerDrawButton,
    edit,
};

struct Window {
    WindowKind kind = WindowKind::plain;
    WndProc proc = nullptr;
    Window* parent = nullptr;  // the dialog of a control
    Window* owner = nullptr;   // the window a top-level window belongs to
    std::vector<Window*> children;
    int id = 0;
    std::string text;
    uint32_t style = WS_VISIBLE;
    Rect rect;    // whole window, screen coordinates
    Rect client;  // client area, screen coordinates
    uint8_t background = clWhite;
    bool erasePending = true;
    bool paintPending = true;

    // Control state.
    int check = 0;
    bool pressed = false;
    std::vector<std::string> items;
    int selection = -1;
    bool dropped = false;
    int topIndex = 0;   // the first item a dropped list shows
    int maxLength = 0;  // edit: 0 for no limit
    // A password edit (ES_PASSWORD) keeps what is typed here, never in `text`.
    std::unique_ptr<SecretText> secret;
    const Bitmap* image = nullptr;  // icon picture
    const Bitmap* imageMask = nullptr;

    // Dialog state.
    void* dialogProc = nullptr;  // a DlgProc, see Dialog.h
    Window* focus = nullptr;
    bool ended = false;
    intptr_t result = 0;
    intptr_t userData = 0;
    float unitX = 1.5F;  // pixels per horizontal and vertical dialog unit
    float unitY = 1.625F;
    const DialogFont* font = nullptr;  // the dialog's; controls use their dialog's

    bool visible() const { return (style & WS_VISIBLE) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
};

struct Msg {
    Window* window = nullptr;
    unsigned message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

// Creates a top-level window (owner may be null) or a child (parent set),
// sends WM_CREATE and returns it; null when WM_CREATE answers -1.
Window* createWindow(WindowKind kind, WndProc proc, const std::string& text, uint32_t style, const Rect& rect,
                     Window* parent, Window* owner, int id, LParam createParam = 0);
// Sends WM_DESTROY to the window and its children, then frees them; the
// pointer is invalid afterwards. Unknown windows are ignored.
void destroyWindow(Window* window);
bool isWindow(const Window* window);

LResult sendMessage(Window* window, unsigned message, WParam wParam = 0, LParam lParam = 0);
bool postMessage(Window* window, unsigned message, WParam wParam = 0, LParam lParam = 0);
void postQuitMessage(int code);
// The next message, sleeping while there is none; false for the quit
// message (postQuitMessage or the user closing the host window).
bool getMessage(Msg& msg);
// Without waiting: false when nothing is due.
bool peekMessage(Msg& msg);
LResult dispatchMessage(const Msg& msg);
int quitCode();

// The default procedure: erases with the window's background, paints
// controls and dialogs, ignores the rest.
LResult defWindowProc(Window* window, unsigned message, WParam wParam, LParam lParam);

// Window timers on the platform clock: WM_TIMER with wParam = id every
// `periodMs` (at least 1). Setting an id again restarts it.
bool setTimer(Window* window, int id, unsigned periodMs);
bool killTimer(Window* window, int id);

Rect getClientRect(const Window* window);   // (0, 0, width, height)
DeviceContext getDC(const Window* window);  // screen context over the client area
// A screen context over `area` (screen coordinates) on the machine's video
// memory, leaving nothing out: how the window manager and the controls
// paint. Without a machine it draws into nothing.
DeviceContext screenDC(const Rect& area);
void invalidate(Window* window, bool erase = true);
void showWindow(Window* window, bool show);
// Moves a window and its children by (dx, dy) pixels; what it uncovers is
// painted again.
void offsetWindow(Window* window, int dx, int dy);
// Gives a window a new place and size (screen coordinates): WM_SIZE with
// the new client size, then a repaint from the background up.
void moveWindow(Window* window, const Rect& rect);
void enableWindow(Window* window, bool enable);
// On a password edit only the empty text can be set: it wipes the field.
void setWindowText(Window* window, const std::string& text);

// Top-level windows, bottom first.
const std::vector<Window*>& topLevelWindows();
// The top-level window that gets the mouse and keyboard, if any.
Window* activeWindow();
// Where keyboard messages go.
Window* focusWindow();
void setFocus(Window* window);
// Mouse messages go to this window, wherever the pointer is, until released.
void setCapture(Window* window);
Window* getCapture();
// Paint now whatever waits to be painted.
void updateWindows();

// Where a window without an owner is centred: the whole screen unless set
// (a screen of several monitors centres on the first). An empty rectangle
// goes back to the whole screen.
void setScreenArea(const Rect& area);
Rect screenArea();

// Colour under the top-level windows when a dialog is shown on its own.
void setDesktopColour(int colour);  // -1: no desktop fill

// Frees every window, timer and queued message: a fresh start for tests.
void resetWindows();

}  // namespace win
