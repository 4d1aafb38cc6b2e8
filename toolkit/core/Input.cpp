#include "toolkit/core/Input.h"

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
    int buttons = 0;   // 0: no mouse handler
    int keyboardBusy = 0;
    bool polling = false;
    bool inMouseRoutine = false;
    bool noMouse = false;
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

void fillNothing(Event& event) {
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
    input.keyPollHook = machine->timer().hook(platform::pitDivisorBios, pollKeyboard);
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

void getEvent(Event& event) {
    if (input.queue.take(event)) return;
    // Nothing queued: let the machine sleep until a tick or input can change that.
    if (platform::Machine::exists()) {
        platform::machine().idle();
        if (input.queue.take(event)) return;
    }
    event.time = clockTicks();
    fillNothing(event);
}

void getEventOfKind(Event& event, uint16_t kind) {
    if (input.queue.takeOfKind(event, kind)) return;
    if (platform::Machine::exists()) {
        platform::machine().idle();
        if (input.queue.takeOfKind(event, kind)) return;
    }
    event.time = clockTicks();
    fillNothing(event);
}

EventQueue& eventQueue() { return input.queue; }

}  // namespace toolkit
