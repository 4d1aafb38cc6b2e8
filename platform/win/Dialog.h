#pragma once
// The dialog manager: dialog templates laid out in dialog units of the
// template's font, the standard controls drawn in the Windows 3.1 look and
// operated by mouse and keyboard (Tab and Shift+Tab between controls,
// arrows in lists, Alt+letter for the letter after "&", Enter for the
// default button, Esc for Cancel, Space on the focused control).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Window.h"

namespace win {

// Answers true when it handled the message; WM_INITDIALOG answers true to
// let the manager give the first tab stop the focus.
using DlgProc = intptr_t (*)(Window* dialog, unsigned message, WParam wParam, LParam lParam);

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

struct ControlTemplate {
    int id = -1;
    WindowKind kind = WindowKind::textLeft;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    uint32_t style = WS_VISIBLE;
};

struct DialogTemplate {
    std::string caption;
    std::string faceName = "System";
    int pointSize = 10;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units, relative to the owner
    uint32_t style = WS_POPUP | WS_VISIBLE | DS_MODALFRAME | WS_CAPTION;
    std::vector<ControlTemplate> controls;
};

// Creates the dialog without running it (shown, WM_INITDIALOG sent).
Window* createDialog(const DialogTemplate& dialog, Window* owner, DlgProc proc, LParam param = 0);
// Runs the dialog modally until endDialog; returns its result, or -1 when
// the quit message came first.
intptr_t dialogBox(const DialogTemplate& dialog, Window* owner, DlgProc proc, LParam param = 0);
bool endDialog(Window* dialog, intptr_t result);

// One step of a modal loop's message handling: keyboard interface first,
// then the window's procedure.
void dispatchDialogMessage(Window* dialog, const Msg& msg);

Window* getDlgItem(const Window* dialog, int id);
LResult sendDlgItemMessage(Window* dialog, int id, unsigned message, WParam wParam = 0, LParam lParam = 0);
void checkDlgButton(Window* dialog, int id, int check);
int isDlgButtonChecked(Window* dialog, int id);
// A password edit's text is not given out as a string: see getDlgItemSecret.
std::string getDlgItemText(Window* dialog, int id);
// The typed text of a password edit (ES_PASSWORD), or null for other controls.
const SecretText* getDlgItemSecret(Window* dialog, int id);
void setDlgItemText(Window* dialog, int id, const std::string& text);

// Dialog units to pixels for this dialog.
Rect mapDialogRect(const Window* dialog, int x, int y, int cx, int cy);

// What a click or key on a control does, as the user would do it: tests
// and the keyboard interface share it.
void clickControl(Window* control);

}  // namespace win
