/*
 * Adds one pointer to Group's child handling: insert keeps the latest opDefault child, remove
 * forgets it, and focusView repaints it after Group has changed the focus state.
 */
#include "toolkit/core/Client.h"

namespace toolkit {

Client::Client(const Rect& bounds, uint16_t colourIndex) : Group(bounds, colourIndex) {
    setName("Client");
    options = opSelectable | opTopSelect;
    growMode.growX = 1;
    growMode.growY = 1;
    sizeMargin = Point(-6, -6);
}

Client::~Client() = default;

void Client::insert(View* view) {
    Group::insert(view);
    if (view != nullptr && (view->options & opDefault)) defaultView = view;
}

void Client::remove(View* view) {
    Group::remove(view);
    // A leftover pointer would let focusView draw a view no longer in this group.
    if (view == defaultView) defaultView = nullptr;
}

void Client::focusView(View* view, bool on) {
    Group::focusView(view, on);
    if (defaultView != nullptr && defaultView != view) defaultView->drawView();
}

void Client::draw() {
    View::draw();
    Group::draw();
}

}  // namespace toolkit
