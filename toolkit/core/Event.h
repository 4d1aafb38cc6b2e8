#pragma once
// The one record in which everything that happens reaches the views, the
// numbers it carries, and direct delivery to one view.

#include <cstdint>

#include "toolkit/core/Point.h"

namespace toolkit {

class View;

// Event kinds are bits so that a view's event mask can combine them.
enum : uint16_t {
    evNothing = 0x0000,
    evKeyboard = 0x0001,
    evCommand = 0x0002,
    evMouse = 0x0004,
    evBroadcast = 0x0010,

    // Kinds a group routes through its pre-process, focused and post-process phases.
    evFocused = evKeyboard | evCommand,
    // Kinds a disabled view never receives; broadcasts still reach it.
    evBlockedWhenDisabled = evKeyboard | evCommand | evMouse,
    // What a plain view wants: everything but keys (bit 8 is never produced).
    evDefaultMask = 0x001E,
};

// Command numbers the toolkit itself uses; the game's start at 1000.
enum : uint16_t {
    cmIdle = 0,
    cmQuit = 1,
    cmCancel = 2,
    cmOk = 3,
    cmYes = 4,
    cmNo = 5,
    cmDefault = 6,
    cmMenu = 7,
    cmCommandDisabled = 8,
    cmCommandEnabled = 9,
    cmPrevWindow = 20,
    cmNextWindow = 21,
    cmClose = 22,
    cmMove = 23,
    cmZoom = 24,

    // Not an event code: the end code of the application's loop after cmQuit.
    cmQuitEnd = 236,
};

// BIOS key words: scan code in the high byte, character in the low byte.
enum : uint16_t {
    kbEsc = 0x011B,
    kbEnter = 0x1C0D,
    kbTab = 0x0F09,
    kbShiftTab = 0x0F00,
    kbUp = 0x4800,
    kbDown = 0x5000,
    kbLeft = 0x4B00,
    kbRight = 0x4D00,
    kbPgUp = 0x4900,
    kbPgDn = 0x5100,
    kbHome = 0x4700,
    kbEnd = 0x4F00,
    kbCtrlLeft = 0x7300,
    kbCtrlRight = 0x7400,
    kbF1 = 0x3B00,
    kbF6 = 0x4000,
    kbF9 = 0x4300,
    kbF10 = 0x4400,
    kbAltX = 0x2D00,
};

// The BIOS keyboard flag byte, as a keyboard event carries it in `info`.
enum : uint16_t {
    kbRightShiftFlag = 0x0001,
    kbLeftShiftFlag = 0x0002,
    kbShiftFlags = kbRightShiftFlag | kbLeftShiftFlag,
    kbCtrlFlag = 0x0004,
    kbAltFlag = 0x0008,
    kbScrollLockFlag = 0x0010,
    kbNumLockFlag = 0x0020,
    kbCapsLockFlag = 0x0040,
    kbInsertFlag = 0x0080,
};

// Mouse change flags (`code` of a mouse event), as the driver reports them.
enum : uint16_t {
    msMoved = 0x0001,
    msLeftPressed = 0x0002,
    msLeftReleased = 0x0004,
    msRightPressed = 0x0008,
    msRightReleased = 0x0010,
    msMiddlePressed = 0x0020,
    msMiddleReleased = 0x0040,
    // The conditions the mouse routine is registered for: no movement.
    msButtonChanges = 0x007E,
};

// Button state bits (low word of a nothing event's `info`).
enum : uint16_t {
    mbLeft = 0x0001,
    mbRight = 0x0002,
    mbMiddle = 0x0004,
};

struct Event {
    uint16_t kind = evNothing;
    uint32_t time = 0;     // clock ticks (18.2 a second) when queued or fetched
    uint16_t code = 0;     // key word, command number or mouse change flags
    void* info = nullptr;  // a view, or a number in its low bits (see below)
    uint16_t reserved = 0;
    Point where;  // mouse position for mouse and nothing events

    // Keyboard events keep the shift byte in `info`, nothing events the
    // button bits, commands sometimes a command number.
    uint16_t infoWord() const { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(info)); }
    void setInfoWord(uint16_t word) { info = reinterpret_cast<void*>(static_cast<uintptr_t>(word)); }
    View* infoView() const { return static_cast<View*>(info); }
};

inline void* infoNumber(uint16_t number) { return reinterpret_cast<void*>(static_cast<uintptr_t>(number)); }

// Hot letters to Alt key words and back, by the US keyboard's rows.
uint16_t altCode(char ch);
char altChar(uint16_t keyCode);

// Delivers an event to `receiver` at once, bypassing the queue. Returns the
// consuming view's `info` when the event came back consumed, else null.
void* message(View* receiver, uint16_t kind, uint16_t command, void* info);

}  // namespace toolkit
