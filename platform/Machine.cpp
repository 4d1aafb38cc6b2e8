#include "platform/Machine.h"

#include <vector>

#include "platform/ScopedFlag.h"
#include "platform/StopSignals.h"
#include "platform/clock/Timer.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/printer/Printer.h"
#include "platform/sound/Speaker.h"
#include "platform/video/Video.h"

namespace platform {

namespace {
Machine* g_current = nullptr;
}

Machine::Machine(std::unique_ptr<host::Host> host)
    : host_(std::move(host)),
      video_(std::make_unique<Video>()),
      timer_(std::make_unique<Timer>([this] { return host_->nowUs(); })),
      keyboard_(std::make_unique<Keyboard>()),
      mouse_(std::make_unique<Mouse>([this] {
          return ModeSize{video_->width(), video_->height()};
      })),
      speaker_(std::make_unique<Speaker>([this](uint32_t hz) { host_->setTone(hz); }, *timer_)),
      dos_(std::make_unique<DosFileSystem>()),
      printer_(std::make_unique<Printer>(*dos_)) {
    g_current = this;
    installStopSignals();
    host_->wakeOnReadable(stopSignalWakeFd());
    // A printer that holds a byte up must not hold up the program: its
    // waits pump, and a program asked to end stops waiting.
    printer_->setWaits({[this] { return nowUs(); },
                        [this](uint64_t untilUs) {
                            idleUntil(untilUs);
                            return !quitRequested_;
                        }});
}

Machine::~Machine() {
    // The printer may still hold a job that nobody ended; a finished program
    // never loses its last page.
    printer_->endJob();
    host_->setTone(0);
    if (g_current == this) {
        g_current = nullptr;
        removeStopSignals();
    }
}

Machine& Machine::current() { return *g_current; }
bool Machine::exists() { return g_current != nullptr; }

bool Machine::pump() {
    if (pumping_) return false;
    ScopedFlag guard(pumping_);
    int warpX = 0, warpY = 0;
    if (mouse_->takeWarp(warpX, warpY)) host_->warpPointer(warpX, warpY);
    std::vector<host::HostEvent> events;
    host_->poll(events);
    // The ticks slept through before this input found nothing to do.
    if (!events.empty()) timer_->settleIdleRoutines(host_->nowUs());
    const bool stopSignal = takeStopSignal();
    if (stopSignal) quitRequested_ = terminateRequested_ = stopSignalled_ = true;
    for (const host::HostEvent& e : events) {
        switch (e.type) {
            case host::HostEventType::keyDown:
            case host::HostEventType::keyUp:
                keyboard_->onHostEvent(e);
                break;
            case host::HostEventType::mouseMove:
            case host::HostEventType::mouseDown:
            case host::HostEventType::mouseUp:
            case host::HostEventType::wheel:
                mouse_->onHostEvent(e);
                break;
            case host::HostEventType::close:
                quitRequested_ = true;
                break;
            case host::HostEventType::quit:
                quitRequested_ = terminateRequested_ = true;
                break;
        }
    }
    // Periodic routines (key poll, tone player, step counter) see the input
    // that arrived before their tick.
    const bool ticked = timer_->advance(host_->nowUs());
    printer_->pump(host_->nowUs());
    present();
    return ticked || stopSignal || !events.empty();
}

void Machine::present(bool asleepLong) {
    const uint64_t now = host_->nowUs();
    const bool pointerMoved = mouse_->pointerChanged();
    if (!video_->changed() && !pointerMoved) return;
    if (!asleepLong && presentedOnce_ && now - lastPresentUs_ < host_->refreshIntervalUs()) return;
    host::Frame frame = video_->takeFrame();
    frame.pointer = mouse_->takePointerImage();
    frame.pointer.xorColour = 15;
    host_->present(frame);
    lastPresentUs_ = now;
    presentedOnce_ = true;
}

void Machine::idle() { idleUntil(timer_->nextDeadlineUs()); }

void Machine::idleUntil(uint64_t deadlineUs) { rest(deadlineUs, true); }

void Machine::sleepUntil(uint64_t deadlineUs) { rest(deadlineUs, false); }

void Machine::rest(uint64_t deadlineUs, bool wakeOnInput) {
    if (pumping_) return;
    if (pump()) return;
    if (video_->changed() || mouse_->pointerChanged()) {
        // The program has drawn and now waits. Where it sleeps longer than
        // a refresh (a game between two steps), the picture goes up now:
        // waking once more only to show it would cost a wake-up a frame.
        // Otherwise it goes up once the refresh allows, which holds a
        // program that draws in a quick loop to one picture a refresh.
        const uint64_t now = host_->nowUs();
        const uint64_t presentAt = lastPresentUs_ + host_->refreshIntervalUs();
        if (deadlineUs > now && deadlineUs - now >= host_->refreshIntervalUs()) {
            present(true);
        } else if (presentAt < deadlineUs) {
            deadlineUs = presentAt;
        }
    }
    if (wakeOnInput)
        host_->waitUntil(deadlineUs);
    else
        host_->sleepUntil(deadlineUs);
    pump();
}

}  // namespace platform
