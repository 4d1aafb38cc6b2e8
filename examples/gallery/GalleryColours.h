// The gallery's registers of its start-up palette by what they paint, and
// the frame and button colours every one of its windows uses.
#pragma once

#include <cstdint>

#include "toolkit/controls/Button.h"
#include "toolkit/core/Window.h"

namespace gallery::colours {

constexpr uint16_t grey = 10;    // the desktop and the bars
constexpr uint16_t shadow = 11;  // their shadow
constexpr uint16_t white = 15;
constexpr uint16_t paper = 9;
constexpr uint16_t ink = 0;
constexpr uint16_t blue = 5;
constexpr uint16_t red = 1;

constexpr toolkit::FrameColours frameColours = {white, shadow, white, blue, shadow};
constexpr toolkit::ButtonColours buttonColours = {white, shadow, ink, red, shadow, shadow, 12};

}  // namespace gallery::colours
