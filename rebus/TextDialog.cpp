/*
 * Lays out the typing dialog and turns keys and button commands into its result. The constructor
 * sizes the editor and the frame from its arguments; handleEvent sends Esc and Enter to the dialog
 * as the Cancel and Okay commands, so keys and buttons share one ending. The caller's buffer is
 * written only on Okay.
 */
#include "rebus/TextDialog.h"

#include "rebus/GameLook.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/Editor.h"

namespace rebus {

using namespace toolkit;

namespace {
constexpr uint16_t cmHelpButton = 4;
constexpr uint16_t hcSolutionText = 1024;
}  // namespace

TextDialog::TextDialog(std::string_view dialogTitle, std::string* text, int columns, int maxLength)
    : Dialog(Rect(1, 1, 8 * columns + 113, 196), gameBackground, dialogTitle, gameFrameColours), buffer(text) {
    // Whole rows only: 200 characters in 40 columns give 5 lines and an editor 84 high, and 210
    // also give 5. columns must not be 0.
    const int lines = maxLength / columns;
    editor = new BevelEditor(Rect(10, 1, 8 * columns + 6, 16 * lines + 4), gameBackground, gameEditorColours, lines,
                             maxLength, 2, editorDelimiter, 0, editorBlinkTicks);
    editor->options |= opCentreY;
    editor->helpCtx = hcSolutionText;
    if (buffer != nullptr && !buffer->empty()) editor->setText(*buffer);
    insert(editor);
    const int x = 8 * columns + 26;
    struct ButtonSpec {
        const char* title;
        int y;
        uint16_t command;
        bool isDefault;
        uint16_t help;
    };
    for (const ButtonSpec& b : {ButtonSpec{"~O~kay", 20, cmOk, true, 1}, ButtonSpec{"~C~ancel", 72, cmCancel, false, 5},
                                ButtonSpec{"~H~elp", 124, cmHelpButton, false, 1002}}) {
        auto* button =
            new Button(Rect(x, b.y, 65, 32), gameBackground, b.title, b.command, gameButtonColours, b.isDefault, 0);
        button->helpCtx = b.help;
        insert(button);
    }
    selectFirst(*this);
    options |= opCentreX | opCentreY;
}

void TextDialog::handleEvent(Event& event) {
    if (event.kind == evKeyboard) {
        if (event.code == kbEsc) {
            message(this, evCommand, cmCancel, nullptr);
            clearEvent(event);
        } else if (event.code == kbEnter) {
            // Enter always means Okay here, even in the editor of several lines.
            message(this, evCommand, cmOk, nullptr);
        }
    }
    Window::handleEvent(event);
    // cmOk must lie between cmCancel and cmNo in value, or Okay would return here with nothing
    // stored.
    if (event.kind != evCommand || event.code < cmCancel || event.code > cmNo) return;
    uint16_t command = event.code;
    if (command == cmOk) {
        std::string typed;
        editor->getText(typed);
        // An empty Okay empties the caller's buffer too, although it ends as Cancel.
        if (buffer != nullptr) *buffer = typed;
        if (typed.empty()) command = cmCancel;
    }
    // Outside a modal run no end state is set and the command stays uncleared.
    if (state & stModal) {
        endState = command;
        clearEvent(event);
    }
}

}  // namespace rebus
