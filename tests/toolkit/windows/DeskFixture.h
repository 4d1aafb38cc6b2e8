#pragma once
// A headless 640x480 screen with a root group standing in for the
// application (queue access, command enabling) and a desktop in it, and
// helpers that inject the mouse and keys and deliver what arrives.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/input/Keyboard.h"
#include "tests/toolkit/HeadlessScreen.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/ProgramViews.h"

namespace toolkit::test {

class DeskRoot : public QueueRoot {
public:
    bool commandEnabled(uint16_t command) override { return disabled.count(command) == 0; }
    void disableCommand(uint16_t command) override {
        disabled.insert(command);
        message(this, evBroadcast, cmCommandDisabled, infoNumber(command));
    }
    void enableCommand(uint16_t command) override {
        disabled.erase(command);
        message(this, evBroadcast, cmCommandEnabled, infoNumber(command));
    }
    // Commands that came back from the tree unconsumed, as a program's
    // own command handler would see them.
    void handleEvent(Event& event) override {
        if (event.kind == evBroadcast) broadcasts.push_back({event.code, event.info});
        QueueRoot::handleEvent(event);
        if (event.kind == evCommand) commands.push_back(event.code);
    }
    // Lets a test look at a modal run from inside it.
    void getEvent(Event& event) override {
        QueueRoot::getEvent(event);
        if (onGetEvent) onGetEvent(event);
    }
    struct Broadcast {
        uint16_t code;
        void* info;
    };
    std::function<void(Event&)> onGetEvent;
    std::set<uint16_t> disabled;
    std::vector<uint16_t> commands;
    // Broadcasts that reached the root, by message or from the queue.
    std::vector<Broadcast> broadcasts;
};

class DeskFixture : public HeadlessScreen {
protected:
    DeskFixture() {
        root.insert(desk);
        theDesktop = desk;
    }
    ~DeskFixture() override { theDesktop = nullptr; }

    // Host microseconds of tick `tick`; input is injected ahead of time.
    static uint64_t at(int tick) { return static_cast<uint64_t>(tick) * tickUs; }
    void click(int x, int y, int tick) {
        host().mouseMove(x, y, at(tick));
        host().mouseDown(0, x, y, at(tick) + 1);
        host().mouseUp(0, x, y, at(tick + 1));
    }
    void press(int scan, int text, int tick, uint16_t mods = 0, bool extended = false) {
        host().typeKey(static_cast<uint8_t>(scan), static_cast<uint8_t>(text), mods, at(tick), extended);
    }
    // Delivers events to the root until the injected input is used up, the
    // BIOS key buffer and the queue are empty. It stops at the first quiet
    // fetch: the ones after it sleep, and gestures injected for later ticks
    // must not find their time gone by.
    void deliverAll() {
        Event e;
        for (;;) {
            root.getEvent(e);
            if (e.kind == evNothing) {
                if (!host().inputPending() && eventQueue().count() == 0 && !machine().keyboard().hasKey()) break;
                continue;
            }
            root.handleEvent(e);
        }
    }
    // Fetches until a real event arrives.
    Event nextEvent() {
        Event e;
        do root.getEvent(e);
        while (e.kind == evNothing);
        return e;
    }
    bool saveShot(const std::string& name) {
        const char* dir = std::getenv("PROJECT_BINARY_DIR");
        // Presents are held to the display's refresh: let one pass.
        host().advance(host().refreshIntervalUs());
        machine().present();
        return host().writePng(std::string(dir != nullptr ? dir : ".") + "/" + name + ".png");
    }

    DeskRoot root;
    Desktop* desk = new Desktop(Rect(0, 30, 640, 420), 10);
};

}  // namespace toolkit::test
