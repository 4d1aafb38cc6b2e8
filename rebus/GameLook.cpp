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
    if (theApplicationView != nullptr) theApplicationView->disableCommand(0);
    redrawMenuBar();
}

MenuBarPause::~MenuBarPause() {
    if (theApplicationView != nullptr) theApplicationView->enableCommand(0);
    redrawMenuBar();
}

}  // namespace rebus
