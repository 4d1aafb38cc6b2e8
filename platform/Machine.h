#pragma once
// The machine a program runs on: one host and the emulated services built
// over it. There are no interrupts: the host is pumped at well-defined
// points (every platform call that reads input or time, waits, or
// presents). A pump turns host input into BIOS-level device state, runs
// every periodic timer routine once per tick that has elapsed, and hands
// the visible page to the host when it changed (at most once per refresh).

#include <cstdint>
#include <memory>

#include "platform/host/Host.h"

namespace platform {

class Video;
class Timer;
class Keyboard;
class Mouse;
class Speaker;
class DosFileSystem;
class Printer;

class Machine {
public:
    explicit Machine(std::unique_ptr<host::Host> host);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The machine the program runs on. Exactly one exists at a time; tests
    // make a fresh one per case.
    static Machine& current();
    static bool exists();

    host::Host& host() { return *host_; }
    Video& video() { return *video_; }
    Timer& timer() { return *timer_; }
    Keyboard& keyboard() { return *keyboard_; }
    Mouse& mouse() { return *mouse_; }
    Speaker& speaker() { return *speaker_; }
    DosFileSystem& dos() { return *dos_; }
    Printer& printer() { return *printer_; }

    // A pump point: take host input, run due timer routines, present.
    // True when input arrived or a timer tick elapsed.
    bool pump();
    // A poll that found nothing to do: pump, and when still nothing is due,
    // sleep until the next timer tick, present deadline or input.
    void idle();
    // A poll that needs nothing before `deadlineUs`: pump, and when nothing
    // arrived sleep until then, until input, or until a changed screen is due
    // to be shown, without waking at the timer ticks in between (their
    // routines catch up at the next pump). A changed screen is shown before
    // a sleep longer than a refresh instead.
    void idleUntil(uint64_t deadlineUs);
    // The same wait, but input does not end it: what arrives meanwhile stays
    // with the host, in order, for the pump at the deadline. For a game
    // between two steps, which reads the keys only when it steps: a held
    // key's auto-repeat would otherwise wake it between every two.
    void sleepUntil(uint64_t deadlineUs);
    // Host time, microseconds.
    uint64_t nowUs() { return host_->nowUs(); }
    // Present now if page 0 or the palette changed, refresh permitting
    // (or regardless, when the program is about to sleep longer than one).
    void present(bool asleepLong = false);
    // True while a pump runs: timer routines and the mouse handler are
    // called from inside it. Pumps and idles started there do nothing, so a
    // routine that calls a platform service neither recurses nor sleeps.
    bool insidePump() const { return pumping_; }

    // Set once the user has asked to close the window, or the process was
    // told to end; the program ends through its own exit path when it sees
    // it. A program that may ask first (a locked screen) tells the two apart
    // by terminateRequested(), true only for the second.
    bool quitRequested() const { return quitRequested_; }
    bool terminateRequested() const { return terminateRequested_; }
    // Set, with both of the above, when SIGTERM, SIGINT or SIGHUP arrived
    // (platform/StopSignals.h): the session is going, no box may wait.
    bool stopSignalled() const { return stopSignalled_; }
    void clearQuitRequest() { quitRequested_ = terminateRequested_ = stopSignalled_ = false; }

private:
    void rest(uint64_t deadlineUs, bool wakeOnInput);

    std::unique_ptr<host::Host> host_;
    std::unique_ptr<Video> video_;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<Mouse> mouse_;
    std::unique_ptr<Speaker> speaker_;
    std::unique_ptr<DosFileSystem> dos_;
    std::unique_ptr<Printer> printer_;
    uint64_t lastPresentUs_ = 0;
    bool presentedOnce_ = false;
    bool quitRequested_ = false;
    bool terminateRequested_ = false;
    bool stopSignalled_ = false;
    bool pumping_ = false;
};

// Shorthand for the current machine.
inline Machine& machine() { return Machine::current(); }

}  // namespace platform
