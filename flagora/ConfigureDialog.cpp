/*
 * Runs the saver's settings dialog and its about box. Opening the dialog loads the stored settings
 * into two lists and a check box; OK reads the controls back, insists on a password if protection
 * is ticked, and writes the settings before closing. Cancel closes without writing. Removing the
 * password is different: it switches protection off in the stored settings at once, whichever
 * button closes the dialog later. File-level variables carry state between messages, so the code
 * assumes one open settings dialog at a time.
 */
#include <string>

#include "flagora/Flagora.h"
#include "flagora/Settings.h"
#include "platform/win/MessageBox.h"
#include "platform/win/PasswordStore.h"
#include "platform/win/Profile.h"

namespace flagora {

namespace {

// The protection flag as the dialog holds it while open.
int g_protected = 0;
// Looked up when the dialog opens, and given the focus after a password change.
win::Window* g_okButton = nullptr;
bool g_showRevision = false;

// Adds count consecutive strings, from id firstString up, and selects one by its zero-based
// position. The string ids must therefore have no gaps and follow the order of the settings
// values.
void fillList(win::Window* dialog, int listId, int firstString, int count, int selected) {
    for (int i = 0; i < count; ++i) {
        const std::string text = win::loadString(resources(), firstString + i);
        win::sendDlgItemMessage(dialog, listId, win::CB_ADDSTRING, 0, reinterpret_cast<win::LParam>(text.c_str()));
    }
    win::sendDlgItemMessage(dialog, listId, win::CB_SETCURSEL, static_cast<win::WParam>(selected));
}

// List positions count from 0 and settings from 1, so the third entry is returned as 3. A negative
// index means nothing is selected, and the fallback is used.
int chosen(win::Window* dialog, int listId, int fallback) {
    const auto index = win::sendDlgItemMessage(dialog, listId, win::CB_GETCURSEL);
    return index < 0 ? fallback : static_cast<int>(index) + 1;
}

void init(win::Window* dialog) {
    const Settings s = readSettings(resources());
    fillList(dialog, idSpeedList, idsSpeedFirst, speedSteps, s.speed - 1);
    fillList(dialog, idImagesList, idsImagesFirst, imageSteps, s.numImages - 1);
    g_protected = s.pwProtected;
    win::checkDlgButton(dialog, idProtected, g_protected);
    win::enableWindow(win::getDlgItem(dialog, idSetPassword), g_protected != 0);
    g_okButton = win::getDlgItem(dialog, win::IDOK);
}

// Tells where the settings could not be written.
void saveFailed(win::Window* dialog) {
    const std::string file = win::profilePath(win::scrnsave::saverTexts().iniFile);
    win::messageBox(dialog, "The settings could not be saved in " + file + ".", dialog->text);
}

void ok(win::Window* dialog) {
    Settings s;
    s.pwProtected = win::isDlgButtonChecked(dialog, idProtected) != 0 ? 1 : 0;
    s.speed = chosen(dialog, idSpeedList, defaultSpeed);
    s.numImages = chosen(dialog, idImagesList, defaultImages);
    if (s.pwProtected != 0 && !win::scrnsave::hasPassword()) {
        // Saved so, the screen would look protected and open to any key.
        win::messageBox(dialog, "Set a password before you turn on password protection.", dialog->text);
        return;
    }
    if (!writeSettings(resources(), s)) {
        // The dialog stays open: the choices are not lost, the user may
        // free the file and press OK again, or cancel.
        saveFailed(dialog);
        return;
    }
    win::endDialog(dialog, 1);
}

// The password was taken away: protection without one would only look
// like protection, so it goes too, in the dialog and in what is stored.
void dropProtection(win::Window* dialog) {
    g_protected = 0;
    win::checkDlgButton(dialog, idProtected, 0);
    win::enableWindow(win::getDlgItem(dialog, idSetPassword), false);
    // Read afresh rather than taken from the controls, so list choices not yet confirmed with OK
    // are not written along with the flag.
    Settings stored = readSettings(resources());
    if (stored.pwProtected == 0) return;
    stored.pwProtected = 0;
    if (!writeSettings(resources(), stored)) saveFailed(dialog);
}

}  // namespace

bool registerDialogClasses() { return true; }

bool revisionShown() { return g_showRevision; }

intptr_t SCREENSAVERCONFIGUREDIALOG(win::Window* dialog, unsigned message, win::WParam wParam, win::LParam lParam) {
    (void)lParam;
    if (message == win::WM_INITDIALOG) {
        init(dialog);
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    switch (win::loWord(wParam)) {
        case win::IDOK:
            ok(dialog);
            return 1;
        case win::IDCANCEL:
            win::endDialog(dialog, 0);
            return 1;
        case idProtected:
            // The flag, the check mark and the Set Password button change together, so the button
            // can be used only while protection is ticked.
            g_protected = g_protected != 0 ? 0 : 1;
            win::checkDlgButton(dialog, idProtected, g_protected);
            win::enableWindow(win::getDlgItem(dialog, idSetPassword), g_protected != 0);
            return 1;
        case idSetPassword:
            if (win::scrnsave::changePassword(dialog)) {
                // A successful change can also leave no password at all, hence this second test.
                if (!win::scrnsave::hasPassword()) dropProtection(dialog);
                win::setFocus(g_okButton);
            }
            return 1;
        case idAbout:
            if (const win::DialogTemplate* t = win::findDialog(resources(), "AboutBox"))
                win::dialogBox(*t, dialog, aboutProc);
            return 1;
        default:
            return 0;
    }
}

intptr_t aboutProc(win::Window* dialog, unsigned message, win::WParam wParam, win::LParam lParam) {
    (void)lParam;
    switch (message) {
        case win::WM_INITDIALOG:
            win::attachIcons(resources(), dialog);
            // The template creates the text hidden, so the remembered choice is applied at each
            // opening.
            win::showWindow(win::getDlgItem(dialog, idRevisionText), g_showRevision);
            return 1;
        case win::WM_DRAWITEM:
            return 1;  // the button over the icon stays invisible
        case win::WM_COMMAND:
            switch (win::loWord(wParam)) {
                case win::IDOK:
                case win::IDCANCEL:
                    win::endDialog(dialog, 1);
                    return 1;
                case idIcon:
                case idRevisionButton:
                    // The invisible button lies over the icon, and a click reported by either one
                    // flips the revision text.
                    g_showRevision = !g_showRevision;
                    win::showWindow(win::getDlgItem(dialog, idRevisionText), g_showRevision);
                    return 1;
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

}  // namespace flagora
