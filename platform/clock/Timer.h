#pragma once
// The PC's interval timer and the time-of-day clock it drives.
//
// The BIOS tick count (18.2 Hz) is derived from host time since the
// machine started, so it never drifts however irregularly the machine is
// pumped. Programs that reprogrammed the timer for a faster interrupt hook a
// periodic routine here instead; every pump runs each routine once for every
// tick of its own that elapsed, in the order the ticks fell due.

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Input clock of the interval timer: rates are pitInputHz / divisor.
inline constexpr uint32_t pitInputHz = 1193182;
// Divisors the programs use: the standard clock, the tone player's rate and
// the fast game clock (about 182 Hz).
inline constexpr uint32_t pitDivisorBios = 65536;
inline constexpr uint32_t pitDivisorTones = 16384;
inline constexpr uint32_t pitDivisorFast = 6554;

class Timer {
public:
    // `now` reads the host's monotonic clock in microseconds; the timer
    // needs nothing else from the host.
    using Clock = std::function<uint64_t()>;
    explicit Timer(Clock now);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Brings the clock to `nowUs` (host time): updates the BIOS tick count
    // and runs the due routines. True when any tick elapsed, BIOS or hooked.
    // A call from inside a routine does nothing.
    bool advance(uint64_t nowUs);
    // Host time of the next BIOS tick or tick of a routine that has work.
    uint64_t nextDeadlineUs() const;
    // Host time of the next tick of a routine that has work, leaving the
    // BIOS count aside; UINT64_MAX when no routine has any. A loop that
    // waits for input and reads the count only to stamp it sleeps until then.
    uint64_t nextRoutineDeadlineUs() const;
    // Host time at which the BIOS count reaches `tick`.
    uint64_t biosTickTimeUs(uint64_t tick) const;

    // BIOS tick count as of the last advance.
    uint32_t biosTicks() const { return static_cast<uint32_t>(biosTicks_); }

    // Runs `routine` pitInputHz / divisor times a second, the first time one
    // period from now (a divisor of 0 means 65536, as the hardware reads it).
    // May be called from inside a routine; the new one then counts from the
    // tick being run. Returns an id for unhook.
    //
    // `hasWork`, when given, says whether the routine would do anything at
    // its next tick (a key poll with an empty key buffer would not). While it
    // says no, the routine's ticks wake nobody, and the ticks that elapse
    // before input arrives are counted as run without calling it: they
    // found nothing then either, so the routine resumes at its first tick
    // after the input, as it would have had it woken at every one.
    int hook(uint32_t divisor, std::function<void()> routine, std::function<bool()> hasWork = {});
    // Counts the elapsed ticks of every routine without work as run. The
    // machine calls it before it hands new input to the devices.
    void settleIdleRoutines(uint64_t nowUs);
    // Unknown ids are ignored; a routine may unhook itself.
    void unhook(int id);
    bool hooked(int id) const;
    // Host time at which routine `id` runs its tick number `tick` (1 is the
    // first after hooking); 0 for an unknown id. A program that needs only
    // some ticks can sleep until then instead of waking at every one.
    uint64_t tickTimeUs(int id, uint64_t tick) const;
    // The ticks of routine `id` run so far, those dropped after a stall and
    // those slept through without work included; 0 for an unknown id. A
    // routine that counts its calls may count fewer.
    uint64_t ticksRun(int id) const;

private:
    struct Hook {
        int id = 0;
        uint32_t divisor = pitDivisorBios;
        uint64_t originUs = 0;
        uint64_t ticksRun = 0;
        std::function<void()> routine;
        std::function<bool()> hasWork;
        bool idle() const { return hasWork && !hasWork(); }
    };
    uint64_t tickTimeUs(const Hook& h, uint64_t tick) const;
    uint64_t ticksBy(const Hook& h, uint64_t nowUs) const;
    void dropStalledTicks(uint64_t nowUs);

    Clock now_;
    uint64_t startUs_ = 0;
    uint64_t lastUs_ = 0;
    uint64_t biosTicks_ = 0;
    std::vector<Hook> hooks_;  // in order of hooking
    int nextId_ = 1;
    bool advancing_ = false;
    uint64_t runningTickUs_ = 0;
};

// Shorthands on the current machine. These pump, like every platform call
// that reads time.
uint32_t biosTicks();
// Waits `n` BIOS ticks, pumping and sleeping in between. Inside a timer
// routine or another pump it returns at once: time cannot pass there.
void waitTicks(int n);
int hookTimer(uint32_t divisor, std::function<void()> routine);
void unhookTimer(int id);

}  // namespace platform
