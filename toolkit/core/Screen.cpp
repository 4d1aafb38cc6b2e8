#include "toolkit/core/Screen.h"

#include "platform/Session.h"
#include "platform/video/Graphics.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Input.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

// What the program's views see before any mode was recorded: the 640x480
// mode it always runs in.
struct ModeRecord {
    int mode = 18;
    int lastColumn = 639;
    int lastRow = 479;
    int lineHeight = 16;
};
ModeRecord recorded;

}  // namespace

Screen::Screen() {
    if (platform::machineRunning()) startMode_ = gfx::getMode();
    setMode(-1, 0);
}

Screen::~Screen() {
    if (!platform::machineRunning()) return;
    removeInput();
    if (startMode_ >= 0 && gfx::getMode() != startMode_) gfx::setMode(startMode_);
}

// The VGA's Enable Set/Reset register, which the old code restored around a
// mode change, has no counterpart in page memory and is left out.
void Screen::setMode(int mode, int fontHeight) {
    if (!platform::machineRunning()) return;
    if (mode != -1) {
        removeInput();
        gfx::setMode(mode);
    }
    if (fontHeight != 0) toolkit::setFont(fontHeight);
    recorded.mode = gfx::getMode();
    recorded.lastColumn = gfx::maxX();
    recorded.lastRow = gfx::maxY();
    recorded.lineHeight = gfx::charHeight();
    if (mode != -1) installInput();
    if (mode != -1 && noMouse()) removeMouseHandler();
}

int Screen::currentMode() { return recorded.mode; }
int Screen::lastColumn() { return recorded.lastColumn; }
int Screen::lastRow() { return recorded.lastRow; }
int Screen::lineHeight() { return recorded.lineHeight; }

}  // namespace toolkit
