/*
 * Keeps the pointer's show count and shape in one shared record and passes changes on to the mouse
 * driver. Without a running machine the record still changes, but driver calls are skipped and
 * position and buttons read as zero.
 */
#include "toolkit/core/Pointer.h"

#include "platform/Session.h"
#include "platform/input/Mouse.h"

namespace toolkit {

namespace {

constexpr PointerShape arrow{
    {0x9FFF, 0x8FFF, 0x87FF, 0x83FF, 0x81FF, 0x80FF, 0x807F, 0x803F, 0x801F, 0x800F, 0x80FF, 0x887F, 0x987F, 0xFC3F,
     0xFC3F, 0xFE3F},
    {0x0000, 0x2000, 0x3000, 0x3800, 0x3C00, 0x3E00, 0x3F00, 0x3F80, 0x3FC0, 0x3E00, 0x3600, 0x2300, 0x0300, 0x0180,
     0x0180, 0x0000},
};

struct Pointer {
    PointerShape shape;
    Point hotSpot;
};

struct PointerState {
    int showCount = 0;
    Pointer standard{arrow, Point(2, 1)};
    Pointer current{arrow, Point(2, 2)};
};
PointerState pointer;

platform::Mouse* driver() { return platform::machineRunning() ? &platform::currentMouse() : nullptr; }

void registerShape(const Pointer& p) {
    platform::Mouse* mouse = driver();
    if (mouse == nullptr) return;
    // The driver takes both masks as one block: screen mask in words 0 to 15, cursor mask in 16 to
    // 31.
    uint16_t words[32];
    for (size_t i = 0; i < 16; ++i) {
        words[i] = p.shape.screenMask[i];
        words[16 + i] = p.shape.cursorMask[i];
    }
    mouse->setPointerShape(words, p.hotSpot.x, p.hotSpot.y);
}

}  // namespace

const PointerShape& arrowPointer() { return arrow; }

void showPointer() {
    // Only the step from 0 to 1 reaches the driver. From -1 a call merely gets back to 0, and the
    // next one shows the pointer.
    if (pointer.showCount == 0) {
        if (platform::Mouse* mouse = driver()) mouse->show();
    }
    ++pointer.showCount;
}

void hidePointer() {
    // The count may go below zero, so each extra hide needs its own show. From 2, the first call
    // changes only the count, the second hides the pointer, and a third leaves -1 without a driver
    // call.
    --pointer.showCount;
    if (pointer.showCount == 0) {
        if (platform::Mouse* mouse = driver()) mouse->hide();
    }
}

int pointerShowCount() { return pointer.showCount; }

int forcePointerShown() {
    const int saved = pointer.showCount;
    if (saved <= 0) {
        if (platform::Mouse* mouse = driver()) mouse->show();
    }
    pointer.showCount = 1;
    return saved;
}

void restorePointerCount(int count) {
    // Calls the driver only when visibility changes. If forcePointerShown found -1, the count is
    // now 1, so restoring -1 hides once; if it found 2, neither call touches the driver.
    if (pointer.showCount > 0 && count <= 0) {
        if (platform::Mouse* mouse = driver()) mouse->hide();
    } else if (pointer.showCount <= 0 && count > 0) {
        if (platform::Mouse* mouse = driver()) mouse->show();
    }
    pointer.showCount = count;
}

uint16_t mouseButtons() {
    platform::Mouse* mouse = driver();
    return mouse != nullptr ? static_cast<uint16_t>(mouse->buttons() & 0x07) : 0;
}

Point mousePosition() {
    platform::Mouse* mouse = driver();
    return mouse != nullptr ? Point(mouse->x(), mouse->y()) : Point();
}

void setMouseLimitsX(int min, int max) {
    if (platform::Mouse* mouse = driver()) mouse->setLimitsX(min, max);
}

void setMouseLimitsY(int min, int max) {
    if (platform::Mouse* mouse = driver()) mouse->setLimitsY(min, max);
}

void setMouseSpeed(int horizontal, int vertical) {
    if (platform::Mouse* mouse = driver()) mouse->setSpeed(horizontal, vertical);
}

void setPointerShape(const PointerShape& shape, Point hotSpot, bool makeDefault) {
    // Recorded before the driver is told, so a shape set with no machine running is still there
    // for reapplyPointer.
    pointer.current = Pointer{shape, hotSpot};
    if (makeDefault) pointer.standard = pointer.current;
    registerShape(pointer.current);
}

void reapplyPointer() { registerShape(pointer.current); }

// Resets the record only; the driver is not told.
void resetPointerState() { pointer = PointerState{}; }

}  // namespace toolkit
