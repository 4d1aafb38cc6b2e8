#pragma once
// The mouse pointer and the few mouse driver services views use: a nested
// show count, the pointer shape, position, buttons, limits and speed.

#include <array>
#include <cstdint>

#include "toolkit/core/Point.h"

namespace toolkit {

// 16 screen-mask words, then 16 cursor-mask words, top row first.
struct PointerShape {
    std::array<uint16_t, 16> screenMask{};
    std::array<uint16_t, 16> cursorMask{};
};

// The arrow both the default and the current pointer start with.
const PointerShape& arrowPointer();

// The pointer is visible while the show count is 1 or more.
void showPointer();
void hidePointer();
int pointerShowCount();
// For a dialog that must be seen whatever hid the pointer: shows it with a
// count of 1 and returns the count it had, for restorePointerCount.
int forcePointerShown();
// Puts back such a count, hiding the pointer again when it is not positive.
void restorePointerCount(int count);

uint16_t mouseButtons();  // mbLeft | mbRight | mbMiddle
Point mousePosition();
void setMouseLimitsX(int min, int max);
void setMouseLimitsY(int min, int max);
// Motion units per 8 pixels; the normal speed is 8 across and 16 down.
void setMouseSpeed(int horizontal, int vertical);

void setPointerShape(const PointerShape& shape, Point hotSpot, bool makeDefault);
// Registers the current shape with the driver again.
void reapplyPointer();

// Starts a program run: show count 0, both pointers the arrow.
void resetPointerState();

}  // namespace toolkit
