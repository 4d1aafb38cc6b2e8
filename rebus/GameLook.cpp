/*
 * Redraws and pauses the menu bar and sets a window's first focus. The bar and the application
 * view may be absent, so both are tested before use.
 */
#include "rebus/GameLook.h"

#include "toolkit/controls/MenuBar.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/ProgramViews.h"

namespace rebus {

using namespace toolkit;

void redrawMenuBar() {
    if (theMenuBar != nullptr) theMenuBar->drawView();
}

void selectFirst(Window& window) {
    for (View* v = window.client->first; v != nullptr; v = v->next)
        if (v->options & opSelectable) {
            v->select();
            return;
        }
}

MenuBarPause::MenuBarPause() {
    if (theApplicationView != nullptr) {
        // Noted before disabling, so a nested pause finds the command already off and does not
        // switch it back on.
        resume_ = theApplicationView->commandEnabled(0);
        theApplicationView->disableCommand(0);
    }
    redrawMenuBar();
}

MenuBarPause::~MenuBarPause() {
    if (theApplicationView != nullptr && resume_) theApplicationView->enableCommand(0);
    redrawMenuBar();
}

}  // namespace rebus
