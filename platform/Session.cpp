/*
 * Forwards each call to the one current machine and keeps no state of its own. Apart from
 * machineRunning, these functions dereference that machine, so one must exist first.
 */
#include "platform/Session.h"

#include "platform/Machine.h"

namespace platform {

bool machineRunning() { return Machine::exists(); }

void pump() { machine().pump(); }
void idle() { machine().idle(); }
void idleUntil(uint64_t deadlineUs) { machine().idleUntil(deadlineUs); }
void sleepUntil(uint64_t deadlineUs) { machine().sleepUntil(deadlineUs); }
uint64_t nowUs() { return machine().nowUs(); }

bool quitRequested() { return machine().quitRequested(); }
bool terminateRequested() { return machine().terminateRequested(); }
bool stopSignalled() { return machine().stopSignalled(); }
void clearQuitRequest() { machine().clearQuitRequest(); }

// The machine owns these devices, so a reference must not be kept beyond its life.
Timer& currentTimer() { return machine().timer(); }
Keyboard& currentKeyboard() { return machine().keyboard(); }
Mouse& currentMouse() { return machine().mouse(); }
DosFileSystem& currentDos() { return machine().dos(); }
Printer& currentPrinter() { return machine().printer(); }

}  // namespace platform
