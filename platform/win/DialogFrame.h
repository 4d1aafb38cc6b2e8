#pragma once
// What a dialog's frame does by itself, as the old system's frames did:
// the system menu (Alt+Space, or a click on its box at the caption's left
// end) with Move and Close, moving by the arrow keys after Move, and
// dragging by the caption. Close is the close request: the dialog ends as
// Cancel does.

#include "platform/win/Window.h"

namespace win {

// The system menu's entries, in order.
inline constexpr const char* systemMenuItems[] = {"&Move", "&Close"};

// Opens the system menu under its box and runs it until a choice or Esc
// (or a click elsewhere), then carries the choice out.
void runSystemMenu(Window* dialog);
// A mouse message for the dialog itself (not one of its controls): a press
// on the system-menu box or the caption, the drag that follows. True when
// it was the frame's.
bool frameMouse(Window* dialog, const Msg& msg);

}  // namespace win
