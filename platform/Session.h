#pragma once
// The running program's session with its machine, as free functions: the
// pump, the waits, host time and the requests to end. The toolkit and the
// programs call these instead of holding the machine, which only a
// program's entry file makes (platform/Machine.h says what each one does).

#include <cstdint>

namespace platform {

class Timer;
class Keyboard;
class Mouse;
class DosFileSystem;
class Printer;

// Whether a machine runs: the toolkit is also used without one (by tests
// that only lay out views).
bool machineRunning();

// Take host input, run due timer routines, present.
void pump();
// Pump, and when nothing is due sleep until the next timer tick or input.
void idle();
// Pump, and when nothing arrived sleep until `deadlineUs` or input.
void idleUntil(uint64_t deadlineUs);
// The same wait, with input left for the pump at the deadline.
void sleepUntil(uint64_t deadlineUs);
// Host time, microseconds.
uint64_t nowUs();

// The requests to end (the window was closed, or the process told to end).
bool quitRequested();
bool terminateRequested();
bool stopSignalled();
void clearQuitRequest();

// The running machine's devices, for code that holds one (a file reader, a
// print job, the toolkit's input hooks) or reads it without pumping (a
// timer routine). The video is `gfx::currentVideo()`.
Timer& currentTimer();
Keyboard& currentKeyboard();
Mouse& currentMouse();
DosFileSystem& currentDos();
Printer& currentPrinter();

}  // namespace platform
