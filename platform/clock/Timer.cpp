#include "platform/clock/Timer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/Machine.h"
#include "platform/ScopedFlag.h"

namespace platform {

namespace {

// Tick arithmetic multiplies microseconds by the timer's input clock; a
// 64-bit product would overflow after some months of run time.
__extension__ using Wide = unsigned __int128;
constexpr uint64_t usPerSecond = 1000000;

uint32_t effectiveDivisor(uint32_t divisor) { return divisor == 0 ? pitDivisorBios : divisor; }

uint64_t ticksIn(uint64_t elapsedUs, uint32_t divisor) {
    return static_cast<uint64_t>(Wide(elapsedUs) * pitInputHz / (Wide(divisor) * usPerSecond));
}

// First microsecond at which `tick` ticks have elapsed.
uint64_t elapsedForTick(uint64_t tick, uint32_t divisor) {
    const Wide num = Wide(tick) * divisor * usPerSecond;
    return static_cast<uint64_t>((num + pitInputHz - 1) / pitInputHz);
}

}  // namespace

Timer::Timer(Clock now) : now_(std::move(now)), startUs_(now_()), lastUs_(startUs_) {}

uint64_t Timer::tickTimeUs(const Hook& h, uint64_t tick) const { return h.originUs + elapsedForTick(tick, h.divisor); }

uint64_t Timer::ticksBy(const Hook& h, uint64_t nowUs) const {
    return nowUs <= h.originUs ? 0 : ticksIn(nowUs - h.originUs, h.divisor);
}

void Timer::dropStalledTicks(uint64_t nowUs) {
    // After a long stall (the process was stopped, the machine suspended) a
    // routine would otherwise be run thousands of times in a burst. No
    // program wants that: a game clock would race, a tone player would rattle
    // through its notes. At most one second's worth is caught up; the older
    // ticks are dropped.
    for (Hook& h : hooks_) {
        const uint64_t perSecond = std::max<uint64_t>(1, pitInputHz / h.divisor);
        const uint64_t due = ticksBy(h, nowUs);
        if (due > h.ticksRun + perSecond) h.ticksRun = due - perSecond;
    }
}

bool Timer::advance(uint64_t nowUs) {
    if (advancing_) return false;
    if (nowUs < lastUs_) nowUs = lastUs_;
    ScopedFlag guard(advancing_);
    lastUs_ = nowUs;

    const uint64_t bios = ticksIn(nowUs - startUs_, pitDivisorBios);
    bool ticked = bios != biosTicks_;
    biosTicks_ = bios;

    dropStalledTicks(nowUs);
    for (;;) {
        // The earliest due tick of any routine; ties go to the one hooked first.
        size_t best = hooks_.size();
        uint64_t bestUs = 0;
        for (size_t i = 0; i < hooks_.size(); ++i) {
            const Hook& h = hooks_[i];
            const uint64_t at = tickTimeUs(h, h.ticksRun + 1);
            if (at > nowUs) continue;
            if (best == hooks_.size() || at < bestUs) {
                best = i;
                bestUs = at;
            }
        }
        if (best == hooks_.size()) break;
        hooks_[best].ticksRun++;
        runningTickUs_ = bestUs;
        // The routine may hook or unhook and so move the vector under us.
        const std::function<void()> routine = hooks_[best].routine;
        routine();
        ticked = true;
    }
    return ticked;
}

uint64_t Timer::nextDeadlineUs() const { return std::min(biosTickTimeUs(biosTicks_ + 1), nextRoutineDeadlineUs()); }

uint64_t Timer::nextRoutineDeadlineUs() const {
    uint64_t next = std::numeric_limits<uint64_t>::max();
    for (const Hook& h : hooks_)
        if (!h.idle()) next = std::min(next, tickTimeUs(h, h.ticksRun + 1));
    return next;
}

uint64_t Timer::biosTickTimeUs(uint64_t tick) const { return startUs_ + elapsedForTick(tick, pitDivisorBios); }

void Timer::settleIdleRoutines(uint64_t nowUs) {
    if (advancing_) return;
    for (Hook& h : hooks_)
        if (h.idle()) h.ticksRun = std::max(h.ticksRun, ticksBy(h, nowUs));
}

int Timer::hook(uint32_t divisor, std::function<void()> routine, std::function<bool()> hasWork) {
    Hook h;
    h.id = nextId_++;
    h.divisor = effectiveDivisor(divisor);
    h.originUs = advancing_ ? runningTickUs_ : std::max(now_(), lastUs_);
    h.routine = std::move(routine);
    h.hasWork = std::move(hasWork);
    hooks_.push_back(std::move(h));
    return hooks_.back().id;
}

void Timer::unhook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

uint64_t Timer::tickTimeUs(int id, uint64_t tick) const {
    for (const Hook& h : hooks_)
        if (h.id == id) return tickTimeUs(h, tick);
    return 0;
}

uint64_t Timer::ticksRun(int id) const {
    for (const Hook& h : hooks_)
        if (h.id == id) return h.ticksRun;
    return 0;
}

bool Timer::hooked(int id) const {
    return std::any_of(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
}

uint32_t biosTicks() {
    Machine& m = machine();
    m.pump();
    return m.timer().biosTicks();
}

void waitTicks(int n) {
    Machine& m = machine();
    if (n <= 0 || m.insidePump()) return;
    m.pump();
    const uint64_t target = uint64_t(m.timer().biosTicks()) + uint64_t(n);
    // Only the routines with work wake the wait early: the BIOS ticks before
    // the last one have nothing to show.
    while (m.timer().biosTicks() < target)
        m.idleUntil(std::min(m.timer().biosTickTimeUs(target), m.timer().nextRoutineDeadlineUs()));
}

int hookTimer(uint32_t divisor, std::function<void()> routine) {
    return machine().timer().hook(divisor, std::move(routine));
}

void unhookTimer(int id) { machine().timer().unhook(id); }

}  // namespace platform
