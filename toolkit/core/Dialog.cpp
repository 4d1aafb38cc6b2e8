/*
 * Acts on what Window::handleEvent leaves unconsumed. Esc becomes a cmCancel sent back through
 * this same dialog, Enter a queued broadcast, and in a modal run a closing command sets endState,
 * the value Group::execute loops on.
 */
#include "toolkit/core/Dialog.h"

namespace toolkit {

Dialog::Dialog(const Rect& bounds, uint16_t colourIndex, std::string_view titleText, const FrameColours& frameColours)
    : Window(bounds, colourIndex, titleText, frameColours) {
    setName("Dialog");
    winFlags = wfMove;
    growMode = GrowMode{};
}

Dialog::~Dialog() = default;

void Dialog::handleEvent(Event& event) {
    Window::handleEvent(event);
    if (event.kind == evKeyboard) {
        if (event.code == kbEsc) {
            message(this, evCommand, cmCancel, this);
            clearEvent(event);
        } else if (event.code == kbEnter) {
            event.kind = evBroadcast;
            event.code = cmDefault;
            event.info = nullptr;
            // Queued while the record still holds the broadcast; clearing then consumes the Enter.
            putEvent(event);
            clearEvent(event);
        }
    } else if (event.kind == evCommand && (state & stModal)) {
        // Other commands leave endState alone, so the modal loop goes on.
        switch (event.code) {
            case cmCancel:
            case cmOk:
            case cmYes:
            case cmNo:
                endState = event.code;
                clearEvent(event);
                break;
            default:
                break;
        }
    }
}

}  // namespace toolkit
