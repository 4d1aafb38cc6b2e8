#pragma once
// Command codes of the play loop (keyboard scan codes and the program's
// own numbers) and the scan codes the world reads as held keys.

namespace trek {

constexpr int cmEscape = 1;
constexpr int cmHelp = 59;     // F1
constexpr int cmPause = 61;    // F3
constexpr int cmRestart = 62;  // F4
constexpr int cmAbout = 67;    // F9
constexpr int cmExit = 100;    // Alt+X
constexpr int cmNone = 255;

constexpr int kbEsc = 1;
constexpr int kbEnter = 28;
constexpr int kbSpace = 57;
constexpr int kbLeft = 75;
constexpr int kbRight = 77;

}  // namespace trek
