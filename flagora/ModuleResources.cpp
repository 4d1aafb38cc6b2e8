// The module's resources: string table, dialog templates (its own and the
// password dialogs it carries for the library), the bitmap and the icon.

#include "flagora/Flagora.h"

namespace flagora {

namespace {

using win::ControlTemplate;
using win::DialogTemplate;
using win::WindowKind;

// Style words for the last field of a control entry. A hidden control still exists in the dialog
// and can be shown later by its id.
constexpr uint32_t visible = win::WS_VISIBLE;
constexpr uint32_t hidden = 0;

// The five speed names and the seven image counts occupy consecutive ids, because fillList() loads
// a list by counting up from its first string. The image texts are labels, not the stored value:
// with a list starting at 501, choosing "8" is position 3 and is stored as 4.
std::map<int, std::string> stringTable() {
    return {
        {400, "Speed"},
        {401, "Slowest"},
        {402, "Slow"},
        {403, "Medium"},
        {404, "Fast"},
        {405, "Fastest"},
        {500, "NumImages"},
        {501, "1"},
        {502, "3"},
        {503, "5"},
        {504, "8"},
        {505, "10"},
        {506, "15"},
        {507, "20"},
        {1000, "PWProtected"},
        {1001, "control.ini"},
        {1002, "ScreenSaver"},
        {1003, "Password"},
        {1004, "The values for New Password and Retype New Password do not match.\n\nTry again."},
        {1005, "Change Password"},
        {1006, "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again."},
        {1007, "ScreenSaver.Flagora"},
        {1008,
         "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, and "
         "then try again."},
        {1009, "control.hlp"},
    };
}

// A captioned dialog in the 8-point face, as the library's dialogs are.
DialogTemplate helvDialog(const char* caption, int x, int y, int cx, int cy) {
    // The style stays at the template's default and the controls are left for the caller to fill
    // in.
    DialogTemplate t;
    t.caption = caption;
    t.faceName = "Helv";
    t.pointSize = 8;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    return t;
}

DialogTemplate configureDialog() {
    DialogTemplate t = helvDialog("Flagora Screen Saver", 34, 32, 229, 89);
    // Captions and frames have id -1, as they need no lookup. Each label comes directly before its
    // list, so that its underlined letter leads to that list. A list's height of 54 includes its
    // opened part, which is why it may reach over the row below.
    t.controls = {
        {-1, WindowKind::groupBox, "Options", 5, 7, 163, 47, visible},
        {-1, WindowKind::textRight, "&Speed:", 45, 23, 50, 8, visible},
        {idSpeedList, WindowKind::dropDownList, "", 97, 21, 65, 54, visible},
        {-1, WindowKind::textRight, "&Number of Images:", 9, 40, 86, 10, visible},
        {idImagesList, WindowKind::dropDownList, "", 97, 38, 65, 54, visible},
        {-1, WindowKind::groupBox, "Password Options", 5, 55, 163, 30, visible},
        {idProtected, WindowKind::checkBox, "&Password Protected", 9, 68, 78, 10, visible},
        {idSetPassword, WindowKind::pushButton, "&Set Password...", 97, 64, 66, 16, visible},
        {win::IDOK, WindowKind::defPushButton, "OK", 175, 11, 49, 16, visible},
        {win::IDCANCEL, WindowKind::pushButton, "Cancel", 175, 30, 49, 16, visible},
        {idAbout, WindowKind::pushButton, "&About", 175, 49, 49, 16, visible},
        {idHelp, WindowKind::pushButton, "&Help", 175, 68, 49, 16, hidden},
    };
    return t;
}

DialogTemplate aboutBox() {
    DialogTemplate t;
    t.faceName = "System";
    t.pointSize = 8;
    t.x = 21;
    t.y = 20;
    t.cx = 110;
    t.cy = 106;
    // This replaces the default style with a framed popup that has no title bar, matching the
    // caption left unset above.
    t.style = win::WS_POPUP | win::WS_VISIBLE | win::DS_MODALFRAME;
    t.controls = {
        {win::IDOK, WindowKind::defPushButton, "OK", 39, 87, 32, 14, visible},
        {idRevisionButton, WindowKind::ownerDrawButton, "&v", 5, 5, 16, 16, visible},
        {idIcon, WindowKind::icon, "#100", 5, 5, 18, 20, visible},
        {idRevisionText, WindowKind::textLeft, "v. 1.00 rev. 2", 46, 10, 49, 8, hidden},
        {-1, WindowKind::textCentre,
         "Flagora Screen Saver\nv. 1.00\n\n\xA9 1994 Savanna Software\nWritten by the Savanna team", 3, 30, 104, 52,
         visible},
    };
    return t;
}

// The library's password dialogs.
DialogTemplate changePasswordDialog() {
    DialogTemplate t = helvDialog("Change Password", 20, 20, 206, 82);
    // ES_PASSWORD makes an edit field show a mask instead of the typed characters. It is joined
    // with visible because the entry's last field holds both.
    const uint32_t secret = visible | win::ES_PASSWORD;
    t.controls = {
        {-1, WindowKind::textRight, "&Old Password:", 4, 10, 86, 8, visible},
        {win::scrnsave::idOldPassword, WindowKind::edit, "", 94, 8, 106, 12, secret},
        {-1, WindowKind::textRight, "&New Password:", 4, 28, 86, 8, visible},
        {win::scrnsave::idNewPassword, WindowKind::edit, "", 94, 26, 106, 12, secret},
        {-1, WindowKind::textRight, "&Retype New Password:", 4, 46, 86, 8, visible},
        {win::scrnsave::idRetypePassword, WindowKind::edit, "", 94, 44, 106, 12, secret},
        {win::IDOK, WindowKind::defPushButton, "OK", 54, 63, 44, 14, visible},
        {win::IDCANCEL, WindowKind::pushButton, "Cancel", 108, 63, 44, 14, visible},
    };
    return t;
}

DialogTemplate passwordPrompt() {
    DialogTemplate t = helvDialog("Screen Saver", 0, 0, 170, 56);
    t.controls = {
        {-1, WindowKind::textLeft, "Type the screen-saver password.", 8, 6, 156, 8, visible},
        {-1, WindowKind::textRight, "&Password:", 4, 21, 46, 8, visible},
        {win::scrnsave::idPassword, WindowKind::edit, "", 54, 19, 108, 12, visible | win::ES_PASSWORD},
        {win::IDOK, WindowKind::defPushButton, "OK", 36, 38, 44, 14, visible},
        {win::IDCANCEL, WindowKind::pushButton, "Cancel", 90, 38, 44, 14, visible},
    };
    return t;
}

DialogTemplate wrongPassword() {
    DialogTemplate t = helvDialog("Screen Saver", 0, 0, 150, 46);
    t.controls = {
        {-1, WindowKind::textCentre, "The password is not correct.", 5, 8, 140, 8, visible},
        {win::IDOK, WindowKind::defPushButton, "OK", 53, 26, 44, 14, visible},
    };
    return t;
}

// The keys are the names by which the resources are looked up: aboutProc's box is found as
// "AboutBox", so a key changed here must change at its lookup too. The bitmap and the icon are
// entered as the address and size of arrays declared in Flagora.h.
win::ResourceModule build() {
    win::ResourceModule m;
    m.strings = stringTable();
    m.bitmaps["IMAGE"] = {imageDib, imageDibSize};
    m.icons[idModuleIcon] = {iconDib, iconDibSize};
    m.dialogs["2003"] = configureDialog();
    m.dialogs["AboutBox"] = aboutBox();
    m.dialogs["2000"] = changePasswordDialog();
    m.dialogs["2001"] = passwordPrompt();
    m.dialogs["2002"] = wrongPassword();
    return m;
}

}  // namespace

const win::ResourceModule& resources() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const win::ResourceModule m = build();
    return m;
}

const win::scrnsave::ScreenSaverModule& module() {
    // Initialising this calls resources(), so the table it points to is complete first and is
    // destroyed after it.
    static const win::scrnsave::ScreenSaverModule m{&resources(), SCREENSAVERPROC, SCREENSAVERCONFIGUREDIALOG,
                                                    registerDialogClasses, "flagora"};
    return m;
}

}  // namespace flagora
