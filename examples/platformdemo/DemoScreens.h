#pragma once
// The demo's two screens: everything the graphics kit draws, once in the
// 640x480 16-colour mode and once in the 320x200 256-colour mode.

#include <cstdint>

namespace demo {

// A patch of one known colour on each screen, where a test of the real
// window can look for it: inclusive page corners and the colour's RGB.
struct Patch {
    int x1, y1, x2, y2;
    uint32_t rgb;
};
inline constexpr Patch hiresPatch{600, 28, 627, 55, 0xFFFF55};     // colour 14, yellow
inline constexpr Patch colourPatch{298, 130, 317, 163, 0xFF55FF};  // colour 13, light magenta

// Where each screen keeps its event log.
struct LogPlace {
    int x, y, width, lines, fontHeight, ink, paper;
};
inline constexpr LogPlace hiresLog{0, 372, 640, 6, 14, 15, 1};
inline constexpr LogPlace colourLog{0, 168, 320, 3, 8, 15, 1};

// Set the mode and draw its screen from scratch.
void showHires();
void showColours();

// The mouse pointer: the standard arrow, 16 screen-mask words then 16
// cursor-mask words, hot spot at (2, 1).
extern const uint16_t arrowPointer[32];

}  // namespace demo
