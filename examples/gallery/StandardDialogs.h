#pragma once
// The gallery's corner for the toolkit's standard dialogs: a small panel
// with a button for the file dialog's open and save forms, the about box
// and a help window with a long text that can be printed.

#include <cstdint>

namespace toolkit {
class Desktop;
class TextView;
}  // namespace toolkit

namespace gallery {

enum : uint16_t {
    cmOpenFile = 1120,
    cmSaveFile = 1121,
    cmShowAbout = 1122,
    cmShowHelp = 1123,
};

// Help contexts of the panel's buttons, and their hints.
const char* standardDialogHint(uint16_t context);

void insertStandardDialogsPanel(toolkit::Desktop& desktop);

// Runs the dialog for `command` and says what came of it in `answer` (and
// on the standard output, for whoever started the gallery); false when
// the command is none of the panel's.
bool runStandardDialog(uint16_t command, toolkit::TextView* answer);

}  // namespace gallery
