/*
 * Adds arrow-key movement to a group of radio buttons: the base class handles each event first,
 * and a Left or Right key still uncleared then moves the selection, provided the group has the
 * focus.
 */
#include "toolkit/dialogs/DriveButtonGroup.h"

namespace toolkit {

DriveButtonGroup::DriveButtonGroup(const Rect& bounds, uint16_t background, uint16_t light, uint16_t dark,
                                   uint16_t titleInk)
    : ControlGoup(bounds, background, light, dark, titleInk, {}, 0) {
    setName("DriveButtonGroup");
}

DriveButtonGroup::~DriveButtonGroup() = default;

void DriveButtonGroup::shutDown() {
    // Set before the base class runs, so that notices sent during the teardown already find the
    // flag.
    state |= stShuttingDown;
    ControlGoup::shutDown();
}

void DriveButtonGroup::handleEvent(Event& event) {
    ControlGoup::handleEvent(event);
    if (event.kind == evKeyboard && (event.code == kbRight || event.code == kbLeft) && (state & stFocused)) {
        selectNext(event.code == kbRight);
        clearEvent(event);
    }
}

void DriveButtonGroup::draw() {
    View::draw();
    drawItems();
}

}  // namespace toolkit
