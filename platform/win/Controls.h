#pragma once
// How the standard controls and dialog frames look, in the Windows 3.1
// style: the window manager asks here where a window's client area lies
// and how to paint it.

#include "platform/win/Window.h"

namespace win {

// What an owner-drawn button's dialog receives with WM_DRAWITEM (lParam).
struct DrawItem {
    int id = 0;
    Window* item = nullptr;
    DeviceContext* dc = nullptr;  // over the button, (0, 0) its top-left
    Rect rect;
    bool selected = false;
    bool focused = false;
};

Rect clientRectFor(const Window& window);
void paintWindow(Window* window);
// The open list of a drop-down list control, screen coordinates, and the
// item at a screen point (-1 for none).
Rect droppedListRect(const Window* control);
int droppedItemAt(const Window* control, int x, int y);
void paintDroppedList(Window* control);
// Height of the closed field of a drop-down list.
int dropDownFieldHeight(const Window* control);
// The rows a dropped list shows: as many as its rectangle below the field
// has room for (the template's height), at least one, at most every item.
int droppedRows(const Window* control);
// The dropped list's scroll strip, screen coordinates; empty when every
// item shows. Its upper half scrolls up, its lower half down.
Rect droppedScrollRect(const Window* control);
// A dialog's caption bar and the system-menu box at its left end, screen
// coordinates; empty without a caption.
Rect captionRect(const Window& dialog);
Rect systemMenuBoxRect(const Window& dialog);

const DialogFont& fontOf(const Window* window);
// The text without its "&" marks, and the index of the marked letter in it
// (-1 for none); "&&" stands for "&".
std::string stripMnemonic(const std::string& text, int* marked = nullptr);
// The marked letter, lower-cased, or 0.
char mnemonicOf(const std::string& text);

}  // namespace win
