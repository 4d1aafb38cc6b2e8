/*
 * Builds a small dialog template at run time, a text control above an OK button, with its size
 * taken from the measured text. The template goes to dialogBox together with a procedure that ends
 * the dialog on a button command.
 */
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <sstream>

#include "platform/win/Dialog.h"
#include "platform/win/DialogFont.h"

namespace win {

namespace {

intptr_t messageProc(Window* dialog, unsigned message, WParam wParam, LParam lParam) {
    (void)lParam;
    if (message == WM_INITDIALOG) return 1;
    // Cancel has no button in this template, but its command closes the box just as OK does.
    if (message == WM_COMMAND && (loWord(wParam) == IDOK || loWord(wParam) == IDCANCEL)) {
        endDialog(dialog, loWord(wParam));
        return 1;
    }
    return 0;
}

}  // namespace

void messageBox(Window* owner, const std::string& text, const std::string& caption) {
    DialogTemplate t;
    t.caption = caption;
    t.faceName = "Helv";
    t.pointSize = 8;
    const DialogFont& font = DialogFont::get(t.faceName, t.pointSize);
    // Lay the text out in dialog units of the font it will be drawn in.
    const float unitX = font.averageWidth() / 4.0F;
    std::istringstream lines(text);
    std::string line;
    int widest = 0, count = 0;
    while (std::getline(lines, line)) {
        widest = std::max(widest, font.textWidth(line));
        ++count;
    }
    // Pixels become horizontal dialog units, a quarter of the average character width each. At an
    // average width of 6, 300 pixels give 200 units, plus 8 to spare.
    const int textCx = std::clamp(static_cast<int>(static_cast<float>(widest) / unitX) + 8, 60, 300);
    // Long lines wrap; allow for it.
    const int wraps = static_cast<int>(static_cast<float>(widest) / unitX) / 300;
    const int textCy = (count + wraps) * 8 + 2;
    t.cx = textCx + 20;
    t.cy = textCy + 40;
    t.controls.push_back({-1, WindowKind::textLeft, text, 10, 10, textCx, textCy});
    t.controls.push_back({IDOK, WindowKind::defPushButton, "OK", (t.cx - 40) / 2, textCy + 18, 40, 14});
    dialogBox(t, owner, messageProc);
}

}  // namespace win
