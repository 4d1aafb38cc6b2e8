#include "toolkit/core/Input.h"

#include <algorithm>

#include "platform/ScopedFlag.h"
#include "platform/Session.h"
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
    // The devices the hooks were placed on: a test that makes a fresh
    // machine must not have us unhook ids of the old timer on the new.
    struct Devices {
        platform::Timer* timer = nullptr;
        platform::Keyboard* keyboard = nullptr;
        platform::Mouse* mouse = nullptr;
    } devices;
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

platform::Timer* runningTimer() { return platform::machineRunning() ? &platform::currentTimer() : nullptr; }

// Hooks placed on a machine that is gone are gone with it.
void forgetStaleHooks() {
    if (input.installed && input.devices.timer != runningTimer()) {
        input.installed = false;
        input.buttons = 0;
        input.keyPollHook = 0;
        input.devices = {};
    }
}

// The clock-tick routine: at most one key a tick, never while someone is
// inside the keyboard service.
void pollKeyboard() {
    if (input.keyboardBusy != 0 || input.polling || input.devices.keyboard == nullptr) return;
    platform::ScopedFlag running(input.polling);
    platform::Keyboard& keyboard = *input.devices.keyboard;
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
    const platform::Timer& timer = platform::currentTimer();
    uint64_t deadline = std::min(timer.nextRoutineDeadlineUs(), platform::nowUs() + longestSleepUs);
    if (mouseButtons() != 0) deadline = std::min(deadline, timer.biosTickTimeUs(uint64_t(timer.biosTicks()) + 1));
    if (input.idleWanted) deadline = std::min(deadline, timer.biosTickTimeUs(input.idleTick));
    platform::idleUntil(deadline);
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
    platform::Timer* timer = runningTimer();
    if (input.installed || timer == nullptr) return;
    platform::Keyboard* keyboard = &platform::currentKeyboard();
    input.queue.clear();
    {
        KeyboardServiceCall call;
        keyboard->flush();
    }
    input.devices = {timer, keyboard, &platform::currentMouse()};
    input.installed = true;
    // An empty key buffer gives the poll nothing to do: it wakes no one.
    input.keyPollHook = timer->hook(platform::pitDivisorBios, pollKeyboard, [keyboard] { return keyboard->hasKey(); });
    installMouseHandler();
}

void removeInput() {
    forgetStaleHooks();
    if (!input.installed) return;
    removeMouseHandler();
    input.devices.timer->unhook(input.keyPollHook);
    input.keyPollHook = 0;
    input.installed = false;
    input.devices = {};
}

bool inputInstalled() {
    forgetStaleHooks();
    return input.installed;
}

void installMouseHandler() {
    forgetStaleHooks();
    if (input.buttons != 0 || !input.installed) return;
    platform::Mouse& mouse = *input.devices.mouse;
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
    input.devices.mouse->reset();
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

bool stopRequested() { return platform::machineRunning() && platform::stopSignalled(); }

bool closeRequested() { return platform::machineRunning() && platform::quitRequested(); }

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
    if (platform::machineRunning()) {
        // Once the process is told to stop, no fetch sleeps: a box opened
        // after the signal came (one a stalled print raised) must see it at
        // its first look, not after a second of nothing.
        if (input.idlePassed && !stopRequested())
            waitForSomething();
        else
            platform::pump();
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
