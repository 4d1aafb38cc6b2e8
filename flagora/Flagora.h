#pragma once
// The saver module's exported procedures and its resources, as the
// screen-saver library finds them.

#include <cstddef>
#include <cstdint>

#include "platform/win/Resources.h"
#include "platform/win/ScreenSaver.h"

namespace flagora {

// The saver window's procedure.
win::LResult SCREENSAVERPROC(win::Window* window, unsigned message, win::WParam wParam, win::LParam lParam);
// The configuration dialog's procedure (dialog 2003).
intptr_t SCREENSAVERCONFIGUREDIALOG(win::Window* dialog, unsigned message, win::WParam wParam, win::LParam lParam);
// The library asks for the module's dialog classes before the dialog opens.
bool registerDialogClasses();
// The about box.
intptr_t aboutProc(win::Window* dialog, unsigned message, win::WParam wParam, win::LParam lParam);
// Whether the about box shows its revision text; it keeps its value between
// openings.
bool revisionShown();

// Timer of the animation.
inline constexpr int animationTimer = 200;

// Control ids of the configuration dialog and the about box.
enum ControlId : int {
    idProtected = 301,
    idSetPassword = 302,
    idHelp = 303,
    idAbout = 304,
    idSpeedList = 305,
    idImagesList = 306,
    idIcon = 200,
    idRevisionButton = 201,
    idRevisionText = 202,
    idModuleIcon = 100,
};

const win::ResourceModule& resources();
const win::scrnsave::ScreenSaverModule& module();

// The bitmap files of the pictures and the icon, made by the art tool.
extern const uint8_t imageDib[];
extern const size_t imageDibSize;
extern const uint8_t iconDib[];
extern const size_t iconDibSize;

}  // namespace flagora
