#pragma once
// A message with an OK button, sized to its text: what the password dialogs
// show when the old password is wrong or the new ones differ.

#include <string>

#include "platform/win/Window.h"

namespace win {

void messageBox(Window* owner, const std::string& text, const std::string& caption);

}  // namespace win
