// A long random stream of keys and mouse actions through a tree of groups
// that select, drag, insert and destroy views as the events ask: whatever
// arrives, nothing may crash or leak (the test build runs with sanitizers).

#include <gtest/gtest.h>

#include <random>

#include "tests/toolkit/HeadlessScreen.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Input.h"

namespace toolkit {
namespace {

using test::tickUs;

// Hotkeys puts these two on the event queue in place of a key, and the Pane they reach creates or
// destroys a child.
constexpr uint16_t cmSpawn = 1100;
constexpr uint16_t cmDrop = 1101;

// A window-like group: selects on click, drags by mouse, moves by F6,
// cycles its children with Tab, spawns and drops children by command.
class Pane : public Group {
public:
    Pane(const Rect& bounds, uint16_t colourIndex) : Group(bounds, colourIndex) {
        // With opFirstClick a press that selects the pane is left uncleared, so the same press
        // goes on to start the drag in handleEvent.
        options = opSelectable | opTopSelect | opFirstClick;
    }
    void draw() override {
        View::draw();
        Group::draw();
    }
    void handleEvent(Event& event) override {
        // The base class runs first, so children get their chance at the event. One they consume
        // has become evNothing by the time it returns, and no branch below matches it.
        Group::handleEvent(event);
        if (event.kind == evMouse && (event.code & msLeftPressed)) {
            // An odd column moves the pane and an even one resizes it, which lets the random
            // stream reach both drag modes.
            dragView(event, (event.where.x & 1) ? dmMove : dmSize);
            clearEvent(event);
        } else if (event.kind == evKeyboard) {
            if (event.code == kbTab) {
                selectNext(true);
                clearEvent(event);
            } else if (event.code == kbF6) {
                dragView(event, 0);
                clearEvent(event);
            }
        } else if (event.kind == evCommand && event.code == cmDrop && current != nullptr) {
            // The null test above matters because a pane can run out of selected children as drops
            // go on.
            destroy(current);
            drawView();
            clearEvent(event);
        } else if (event.kind == evCommand && event.code == cmSpawn) {
            // The remainders keep any position inside the pane's top left area and the colour
            // within 1 to 15: a where of (360, 40) gives column 60, row 40, colour 1.
            auto* v = new View(Rect(event.where.x % 100, event.where.y % 100, 30, 20), 1 + event.where.x % 15);
            v->options = opSelectable;
            insert(v);
            clearEvent(event);
        }
    }
};

// Watches every key and turns some into commands, as a menu bar does.
class Hotkeys : public View {
public:
    Hotkeys() : View(Rect(0, 0, 640, 20), 7) {
        options = opPreProcess | opPostProcess;
        eventMask |= evKeyboard;
    }
    void handleEvent(Event& event) override {
        View::handleEvent(event);
        if (event.kind != evKeyboard) return;
        // The high byte is the scan code and the low byte the character, so these are the s (0x1F,
        // 0x73) and d (0x20, 0x64) entries of the test's key table. 0 means no command.
        const uint16_t command = event.code == 0x1F73 ? cmSpawn : event.code == 0x2064 ? cmDrop : 0;
        if (command == 0) return;
        Event e;
        e.kind = evCommand;
        e.code = command;
        // Taking the position from the key's time spreads the new views about yet repeats exactly
        // from run to run: time 1000 gives (360, 40).
        e.where = Point(event.time % 640, event.time % 480);
        // The command is queued, not dispatched from here, so it travels the tree as an event of
        // its own after this key is cleared.
        putEvent(e);
        clearEvent(event);
    }
};

class TkRandomInput : public test::HeadlessScreen {};

TEST_F(TkRandomInput, LongStreamThroughAGroupTree) {
    test::QueueRoot root;
    root.insert(new Hotkeys);
    auto* desk = new Group(Rect(0, 20, 640, 440), 3);
    desk->options = opSelectable;
    root.insert(desk);
    for (int i = 0; i < 4; ++i) {
        // The panes are 220 by 160 but only 90 by 50 apart, so neighbours overlap and bringing one
        // to the front changes what a click hits.
        auto* pane = new Pane(Rect(40 + 90 * i, 30 + 50 * i, 220, 160), static_cast<uint16_t>(2 + i));
        desk->insert(pane);
        for (int j = 0; j < 3; ++j) {
            auto* v = new View(Rect(10 + 40 * j, 10, 30, 30), static_cast<uint16_t>(8 + j));
            v->options = opSelectable | (j == 1 ? opPostProcess : 0);
            pane->insert(v);
        }
    }

    // The fixed seed makes every run replay the same stream. Plain remainders are used below
    // because the standard distributions may give different numbers with another library.
    std::mt19937 rng(20240531);
    struct Key {
        uint8_t scan;
        uint8_t text;
        bool extended;
    };
    const Key keys[] = {{0x0F, 9, false},   {0x01, 0x1B, false}, {0x1C, 13, false}, {0x40, 0, false}, {0x4B, 0, true},
                        {0x4D, 0, true},    {0x48, 0, true},     {0x50, 0, true},   {0x49, 0, true},  {0x51, 0, true},
                        {0x1F, 's', false}, {0x20, 'd', false},  {0x1E, 'a', false}};
    const uint16_t mods[] = {0, host::modLeftShift, host::modLeftCtrl, host::modRightShift};
    uint64_t t = 1000;
    // Mirrors which buttons the host has been told are down, so that each button's presses and
    // releases alternate.
    bool down[3] = {};
    int x = 320, y = 240;
    for (int i = 0; i < 3000; ++i) {
        // Time grows by at least 1 and at most half a tick, so the events are scheduled in
        // strictly rising order.
        t += 1 + rng() % (tickUs / 2);
        switch (rng() % 6) {
            case 0:
            case 1: {
                const Key& k = keys[rng() % std::size(keys)];
                host().typeKey(k.scan, k.text, mods[rng() % std::size(mods)], t, k.extended);
                break;
            }
            case 2:
            case 3:
                // The pointer wanders by -40 to 40 columns and may go 10 pixels off the screen.
                // The cast comes before the subtraction because rng returns an unsigned number.
                x = std::clamp(x + static_cast<int>(rng() % 81) - 40, -10, 650);
                y = std::clamp(y + static_cast<int>(rng() % 61) - 30, -10, 490);
                host().mouseMove(x, y, t);
                break;
            default: {
                const int button = static_cast<int>(rng() % 3);
                if (down[button])
                    host().mouseUp(button, x, y, t);
                else
                    host().mouseDown(button, x, y, t);
                down[button] = !down[button];
                break;
            }
        }
    }
    // Leave every button up and any keyboard move finished.
    for (int b = 0; b < 3; ++b)
        if (down[b]) host().mouseUp(b, x, y, t + 1);
    // The Escs fall 2 to 5 ticks after the last event, inside the 8 ticks the loop below allows.
    for (int i = 0; i < 4; ++i) host().typeKey(0x01, 0x1B, 0, t + (2 + i) * tickUs);

    Event event;
    int handled = 0;
    const uint64_t end = t + 8 * tickUs;
    while (host().nowUs() < end) {
        root.getEvent(event);
        root.handleEvent(event);
        // Tested after dispatch, so it counts the events that no view cleared.
        handled += event.kind != evNothing;
    }
    EXPECT_FALSE(host().inputPending());
    EXPECT_GT(handled, 0);
    EXPECT_EQ(eventQueue().count(), 0);
    // The tree is still whole: every child's links agree with its owner's list.
    std::function<void(Group*)> check = [&](Group* g) {
        View* prev = nullptr;
        for (View* v = g->first; v != nullptr; v = v->next) {
            EXPECT_EQ(v->owner, g);
            EXPECT_EQ(v->prev, prev);
            if (auto* child = dynamic_cast<Group*>(v)) check(child);
            prev = v;
        }
        // prev now holds the last view reached, or null for an empty group, and must match the
        // list's tail.
        EXPECT_EQ(g->last, prev);
    };
    check(&root);
}

}  // namespace
}  // namespace toolkit
