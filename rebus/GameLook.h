#pragma once
// The colours every window, dialog, button and editor of the game shares.

#include "toolkit/controls/Button.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/core/Window.h"

namespace rebus {

constexpr uint16_t gameBackground = 10;
// The light and dark frame pair, with the title band as message boxes have it.
constexpr toolkit::FrameColours gameFrameColours = {15, 11, 15, gameBackground, 11};
constexpr toolkit::ButtonColours gameButtonColours = {15, 11, 13, 1, 0, 0, 13};
constexpr toolkit::BevelEditorColours gameEditorColours = {13, 15, 11, 1, 15, 11};
// Editors blink their cursor every half second.
constexpr int editorBlinkTicks = 9;
constexpr char editorDelimiter = 1;

// While it lives, no menu of the bar can be opened: command 0 is every
// bar title's command. A pause inside another one (help from the solve
// dialog) leaves the bar to the outer one.
class MenuBarPause {
public:
    MenuBarPause();
    ~MenuBarPause();
    MenuBarPause(const MenuBarPause&) = delete;
    MenuBarPause& operator=(const MenuBarPause&) = delete;

private:
    bool resume_ = false;
};

void redrawMenuBar();

// Gives the focus to the back-most selectable view of the window's interior.
void selectFirst(toolkit::Window& window);

}  // namespace rebus
