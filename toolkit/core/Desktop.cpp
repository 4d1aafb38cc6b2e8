#include "toolkit/core/Desktop.h"

namespace toolkit {

Desktop::Desktop(const Rect& bounds, uint16_t colourIndex) : Group(bounds, colourIndex) {
    setName("Desktop");
    options = opSelectable | opTopSelect | opCentreX | opCentreY;
}

void Desktop::handleEvent(Event& event) {
    Group::handleEvent(event);
    if (event.kind != evCommand) return;
    if (event.code == cmPrevWindow) {
        selectNext(false);
        clearEvent(event);
    } else if (event.code == cmNextWindow) {
        selectNext(true);
        clearEvent(event);
    }
}

void Desktop::draw() {
    View::draw();
    drawSubViews(first, nullptr);
}

uint16_t Desktop::execView(View* view) {
    const uint16_t result = Group::execView(view);
    // A view inserted only for the run has left a picture of itself behind.
    if (view != nullptr && view->owner != this) drawView();
    return result;
}

}  // namespace toolkit
