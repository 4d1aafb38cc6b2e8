#pragma once
// The standard dialogs as the game shows them: the help window for a text,
// the about box, and the file dialog that picks a rebus collection.

#include <span>
#include <string>
#include <string_view>

namespace toolkit {
class FileDialog;
}

namespace rebus {

// Runs the help window for the lines, sized to them, on the desktop.
void showText(std::span<const std::string> lines, std::string_view title);

// The about box with the game's credits, texts and pictures.
void showAboutBox();

// "Select a Vuror", starting in `directory`; null when it cannot be built.
toolkit::FileDialog* makeRebusFileDialog(const std::string& directory, bool beep);

}  // namespace rebus
