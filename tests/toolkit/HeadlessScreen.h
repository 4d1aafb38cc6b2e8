#pragma once
// A fresh headless machine in the 640x480 mode with the toolkit's input
// installed, and a root group that fetches from the program's queue as the
// application does.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/host/headless/HeadlessMachine.h"
#include "platform/video/Video.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/Screen.h"

namespace toolkit::test {

// One BIOS tick in host microseconds, rounded up.
constexpr uint64_t tickUs = 54926;

class CountingGroup : public Group {
public:
    explicit CountingGroup(const Rect& bounds) : Group(bounds, 0) {}
    void draw() override {
        ++draws;
        Group::draw();
    }
    int draws = 0;
};

class QueueRoot : public CountingGroup {
public:
    QueueRoot() : CountingGroup(Rect(0, 0, 640, 480)) { state |= stVisible | stSelected | stFocused; }
    void getEvent(Event& event) override { toolkit::getEvent(event); }
    void getEventOfKind(Event& event, uint16_t kind) override { toolkit::getEventOfKind(event, kind); }
    void putEvent(Event& event) override { toolkit::putEvent(event); }
};

class HeadlessScreen : public ::testing::Test {
protected:
    HeadlessScreen() {
        resetPointerState();
        setNoMouse(false);
        screen_.setMode(platform::modeVga16, 0);
    }

    host::HeadlessHost& host() { return hm_.host(); }
    platform::Machine& machine() { return hm_.machine(); }
    int pixel(int x, int y, int page = 0) { return machine().video().page(page)[y * 640 + x]; }
    // Pumps and sleeps until the virtual clock reaches `us`.
    void runUntil(uint64_t us) {
        while (host().nowUs() < us) machine().idle();
    }
    // A key stroke on the host at the start of tick `tick`.
    void typeAt(int tick, uint8_t scan, uint8_t text, uint16_t mods = 0, bool extended = false) {
        host().typeKey(scan, text, mods, static_cast<uint64_t>(tick) * tickUs, extended);
    }

private:
    platform::testing::HeadlessMachine hm_;
    Screen screen_;
};

}  // namespace toolkit::test
