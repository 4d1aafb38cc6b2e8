#pragma once
// The signals that ask a program to stop (SIGTERM from a session or a
// screen-saver framework, SIGINT from a terminal, SIGHUP when the terminal
// or the session goes) become the same quit request as closing the window,
// so that every program ends through its own exit path, with its files
// whole, instead of being cut off wherever it was. The handler only records
// the signal; the machine's pump turns it into the request.
//
// SIGPIPE is ignored while they are installed: a printer FIFO whose reader
// went away is a device error, not the end of the program.

namespace platform {

// Installs the handlers (again, when something replaced them). Until
// removeStopSignals the signals no longer end the process by themselves.
void installStopSignals();
// Puts back what was there before installStopSignals.
void removeStopSignals();
// Whether one of the signals arrived since the last call; clears it.
bool takeStopSignal();
// A descriptor that becomes readable when one of the signals arrives, so
// that a host asleep until input wakes for it too (and reads it empty; the
// flag is set before the byte is written); -1 when none could be opened.
int stopSignalWakeFd();

}  // namespace platform
