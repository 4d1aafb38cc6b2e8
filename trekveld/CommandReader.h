#pragma once
// Turns held keys and mouse clicks into command codes: keyboard scan codes,
// 100 for Alt+X, 254 for a click that hit no button, 255 for nothing. The
// buttons of the top dialog answer to their codes and show each press.

namespace trek {

constexpr int cmYes = 21;       // Y
constexpr int cmNo = 49;        // N
constexpr int cmCancel = 46;    // C
constexpr int cmWarranty = 17;  // W
constexpr int cmPrint = 25;     // P
constexpr int cmUp = 72;
constexpr int cmDown = 80;
constexpr int cmPageUp = 73;
constexpr int cmPageDown = 81;
constexpr int cmEnter = 28;
constexpr int cmHome = 71;
constexpr int cmEnd = 79;
constexpr int cmStartAgain = 31;  // S
constexpr int cmQuarnel = 16;     // Q
constexpr int cmRevision = 47;    // V
constexpr int cmOk = 24;          // O
constexpr int cmThumb = 200;
constexpr int cmMissed = 254;

// Whether the game uses the mouse (no "/NOMOUSE" and a driver answered).
extern bool mouseInUse;

// One poll of keys and mouse.
int readCommand();

// Where the last left click of readCommand was.
struct Click {
    int x = 0;
    int y = 0;
};
Click lastClick();

// Whether the left button is down now (and the mouse is in use).
bool leftButtonHeld();
// The pointer, as the driver has it.
Click pointerPosition();
// Pointer visibility around drawing and dialogs; nothing without a mouse.
void hidePointer();
void showPointer();
// Lets go of auto-repeat, as a release of the button does.
void stopAutoRepeat();

}  // namespace trek
