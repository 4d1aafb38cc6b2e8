#include "toolkit/core/Input.h"

#include <algorithm>

#include "platform/Machine.h"
#include "platform/ScopedFlag.h"
#include "platform/clock/Timer.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "toolkit/core/Clock.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Pointer.h"

namespace toolkit {

namespace {

struct InputState {
    EventQueue queue;
    // The machine the hooks were placed on: a test that makes a fresh
    // machine must not have us unhook ids of the old one on the new.
    platform::Machine* machine = nullptr;
    bool installed = false;
    int keyPollHook = 0;
    int buttons = 0;  // 0: no mouse handler
    int keyboardBusy = 0;
    bool polling = false;
    bool inMouseRoutine = false;
    bool noMouse = false;
    bool idlePassed = false;  // the last fetch gave evNothing
    bool idleWanted = false;
    uint32_t idleTick = 0;
};
InputState input;

platform::Machine* currentMachine() { return platform::Machine::exists() ? &platform::machine() : nullptr; }

// Hooks placed on a machine that is gone are gone with it.
void forgetStaleHooks() {
    if (input.installed && input.machine != currentMachine()) {
        input.installed = false;
        input.buttons = 0;
        input.keyPollHook = 0;
        input.machine = nullptr;
    }
}

// The clock-tick routine: at most one key a tick, never while someone is
// inside the keyboard service.
void pollKeyboard() {
    if (input.keyboardBusy != 0 || input.polling || input.machine == nullptr) return;
    platform::ScopedFlag running(input.polling);
    platform::Keyboard& keyboard = input.machine->keyboard();
    if (!keyboard.hasKey()) return;
    Event event;
    event.kind = evKeyboard;
    event.code = keyboard.take();
    event.setInfoWord(keyboard.shiftFlags());
    putEvent(event);
}

// The driver's handler for button changes.
void mouseRoutine(uint16_t conditions, uint16_t buttons, int x, int y) {
    (void)buttons;
    if (input.inMouseRoutine) return;
    platform::ScopedFlag running(input.inMouseRoutine);
    Event event;
    event.kind = evMouse;
    event.code = conditions;
    event.where = Point(x, y);
    putEvent(event);
}

// The longest an empty queue sleeps when nothing asked for a tick: what
// still reads the clock without asking is late by at most this.
constexpr uint64_t longestSleepUs = 1'000'000;

void waitForSomething() {
    platform::Machine& m = platform::machine();
    const platform::Timer& timer = m.timer();
    uint64_t deadline = std::min(timer.nextRoutineDeadlineUs(), m.nowUs() + longestSleepUs);
    if (mouseButtons() != 0) deadline = std::min(deadline, timer.biosTickTimeUs(uint64_t(timer.biosTicks()) + 1));
    if (input.idleWanted) deadline = std::min(deadline, timer.biosTickTimeUs(input.idleTick));
    m.idleUntil(deadline);
}

void fillNothing(Event& event) {
    input.idlePassed = true;
    input.idleWanted = false;
    event.kind = evNothing;
    event.code = 0;
    event.where = mousePosition();
    event.setInfoWord(mouseButtons());
}

}  // namespace

KeyboardServiceCall::KeyboardServiceCall() { ++input.keyboardBusy; }
KeyboardServiceCall::~KeyboardServiceCall() { --input.keyboardBusy; }
int keyboardBusyCount() { return input.keyboardBusy; }

void installInput() {
    forgetStaleHooks();
    platform::Machine* machine = currentMachine();
    if (input.installed || machine == nullptr) return;
    input.queue.clear();
    {
        KeyboardServiceCall call;
        machine->keyboard().flush();
    }
    input.machine = machine;
    input.installed = true;
    // An empty key buffer gives the poll nothing to do: it wakes no one.
    input.keyPollHook = machine->timer().hook(platform::pitDivisorBios, pollKeyboard,
                                              [machine] { return machine->keyboard().hasKey(); });
    installMouseHandler();
}

void removeInput() {
    forgetStaleHooks();
    if (!input.installed) return;
    removeMouseHandler();
    input.machine->timer().unhook(input.keyPollHook);
    input.keyPollHook = 0;
    input.installed = false;
    input.machine = nullptr;
}

bool inputInstalled() {
    forgetStaleHooks();
    return input.installed;
}

void installMouseHandler() {
    forgetStaleHooks();
    if (input.buttons != 0 || !input.installed) return;
    platform::Mouse& mouse = input.machine->mouse();
    const int buttons = mouse.reset();
    if (buttons <= 0) return;
    input.buttons = buttons;
    mouse.setHandler(msButtonChanges, mouseRoutine);
    // The reset put back the driver's own pointer.
    reapplyPointer();
}

void removeMouseHandler() {
    forgetStaleHooks();
    if (input.buttons == 0) return;
    input.machine->mouse().reset();
    input.buttons = 0;
}

int mouseButtonCount() {
    forgetStaleHooks();
    return input.buttons;
}

void setNoMouse(bool on) { input.noMouse = on; }
bool noMouse() { return input.noMouse; }

void putEvent(const Event& event) { input.queue.put(event, clockTicks()); }

void putEventFirst(const Event& event) { input.queue.putFirst(event, clockTicks()); }

void answerNextFetchAtOnce() { input.idlePassed = false; }

bool stopRequested() { return platform::Machine::exists() && platform::machine().stopSignalled(); }

bool closeRequested() { return platform::Machine::exists() && platform::machine().quitRequested(); }

void idleByTick(uint32_t tick) {
    if (!input.idleWanted || tick < input.idleTick) input.idleTick = tick;
    input.idleWanted = true;
}

namespace {

// An empty queue answers evNothing at once after an event, so that idle work
// (the status line, cmIdle) follows every event without delay; only the
// evNothing after that one waits.
template <typename Take>
void fetch(Event& event, Take take) {
    if (take(event)) {
        input.idlePassed = false;
        return;
    }
    if (platform::Machine::exists()) {
        // Once the process is told to stop, no fetch sleeps: a box opened
        // after the signal came (one a stalled print raised) must see it at
        // its first look, not after a second of nothing.
        if (input.idlePassed && !stopRequested())
            waitForSomething();
        else
            platform::machine().pump();
        if (take(event)) {
            input.idlePassed = false;
            return;
        }
    }
    event.time = clockTicks();
    fillNothing(event);
}

}  // namespace

void getEvent(Event& event) {
    fetch(event, [](Event& e) { return input.queue.take(e); });
}

void getEventOfKind(Event& event, uint16_t kind) {
    fetch(event, [kind](Event& e) { return input.queue.takeOfKind(e, kind); });
}

EventQueue& eventQueue() { return input.queue; }

}  // namespace toolkit
