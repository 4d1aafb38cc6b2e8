#pragma once
// Keyboard, mouse and clock turned into the program's one event queue. The
// key poll runs as an 18.2 Hz timer routine and takes at most one key per
// tick; the mouse routine is the driver's handler for button changes.

#include <cstdint>

#include "toolkit/core/Event.h"

namespace toolkit {

class EventQueue;

// Both only act when they change something: install empties the queue and
// the BIOS key buffer, hooks the key poll and the mouse routine.
void installInput();
void removeInput();
bool inputInstalled();

// The mouse routine alone; without a mouse (or a driver reporting none)
// there is no handler and no mouse events.
void installMouseHandler();
void removeMouseHandler();
// Buttons the driver reported at installation; 0 while no handler is in place.
int mouseButtonCount();

// The no-mouse switch: a mode change removes the mouse handler again.
void setNoMouse(bool on);
bool noMouse();

void putEvent(const Event& event);
// Hands an event back to the loop that fetches next, ahead of what is
// queued (EventQueue::putFirst).
void putEventFirst(const Event& event);
// An empty queue gives evNothing with the pointer position and buttons, and
// lets the machine sleep until something can happen: input, a timer routine
// with work, the tick a view asked for (idleByTick), or, while a mouse
// button is held, the next clock tick, so that holding paces its repeats.
// With none of these the wait ends after a second at the latest.
void getEvent(Event& event);
void getEventOfKind(Event& event, uint16_t kind);
// A view that changes with time (a cursor blink, a printing loop) wants an
// evNothing by clock tick `tick`. The earliest wish counts; it is spent
// when an evNothing is handed out, so a view asks again at each cmIdle.
void idleByTick(uint32_t tick);
// The next empty fetch answers at once, without sleeping: for a loop that
// ended without an event of its own, whose caller must look again now.
void answerNextFetchAtOnce();
// The process was told to stop (a signal): loops that wait for a key of
// their own give up as if Esc had been pressed.
bool stopRequested();
// The user closed the window, or the process was told to end: a request
// the program's own loop answers with cmQuit.
bool closeRequested();

// The program's queue, for inspection.
EventQueue& eventQueue();

// Calls into the BIOS keyboard service made by the toolkit are counted; the
// key poll skips its tick while one is in progress.
class KeyboardServiceCall {
public:
    KeyboardServiceCall();
    ~KeyboardServiceCall();
    KeyboardServiceCall(const KeyboardServiceCall&) = delete;
    KeyboardServiceCall& operator=(const KeyboardServiceCall&) = delete;
};
int keyboardBusyCount();

}  // namespace toolkit
