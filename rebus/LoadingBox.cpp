/*
 * Puts a centred text box on the desktop for as long as the object lives, so a caller only needs
 * to keep it in scope during the load.
 */
#include "rebus/LoadingBox.h"

#include "toolkit/controls/TextView.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/ProgramViews.h"

namespace rebus {

LoadingBox::LoadingBox() {
    // Without a desktop (before the application exists) there is nowhere to show it.
    if (toolkit::theDesktop == nullptr) return;
    std::string text(1, toolkit::centringMark);
    text += "Loading file.  Please wait ...";
    auto* view = new toolkit::BevelTextView(toolkit::Rect(0, 0, 300, 100), 1, 10, 15, 11, text, 1, 3, 0);
    view->options |= toolkit::opCentreX | toolkit::opCentreY;
    toolkit::theDesktop->insert(view);
    box_ = view;
}

LoadingBox::~LoadingBox() {
    // A box that was never shown leaves nothing to undo. Otherwise the view is taken out before it
    // is destroyed, and the desktop is redrawn last to cover its place.
    if (box_ == nullptr || toolkit::theDesktop == nullptr) return;
    toolkit::theDesktop->remove(box_);
    toolkit::destroy(box_);
    toolkit::theDesktop->drawView();
}

}  // namespace rebus
