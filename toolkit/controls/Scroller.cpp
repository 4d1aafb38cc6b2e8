/*
 * Keeps delta in step with up to two scroll bars. A cmScrollBarChanged broadcast from either bar
 * makes handleEvent call scrollBarChanged, which copies their values into delta and then repaints
 * or sets drawNeeded. A resize reruns the subclass's setLimits.
 */
#include "toolkit/controls/Scroller.h"

#include "toolkit/controls/ScrollBar.h"

namespace toolkit {

Scroller::Scroller(const Rect& bounds, ScrollBar* horizontal, ScrollBar* vertical, uint16_t background)
    : View(bounds, background), horizontalBar(horizontal), verticalBar(vertical) {
    setName("Scroller");
}

Scroller::~Scroller() = default;

void Scroller::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.kind == evBroadcast && event.code == cmScrollBarChanged && event.info != nullptr &&
        (event.info == horizontalBar || event.info == verticalBar))
        scrollBarChanged();
}

void Scroller::draw() {
    View::draw();
    drawNeeded = false;
}

void Scroller::setSize(int x, int y) {
    View::setSize(x, y);
    setLimits();
}

// Neither moves the bars nor repaints; the next broadcast from a bar puts the bars' values back
// into delta.
void Scroller::scrollTo(int x, int y) {
    const Point p(x, y);
    if (p != delta) drawNeeded = true;
    delta = p;
}

void Scroller::scrollBarChanged() {
    const Point p(horizontalBar != nullptr ? horizontalBar->value : 0, verticalBar != nullptr ? verticalBar->value : 0);
    if (p == delta) return;
    delta = p;
    // One of the three bits is enough to repaint; with none set, only drawNeeded records the
    // change.
    if (state & (stVisible | stSelected | stActive)) {
        if (horizontalBar != nullptr) horizontalBar->drawView();
        if (verticalBar != nullptr) verticalBar->drawView();
        drawView();
    } else {
        drawNeeded = true;
    }
}

}  // namespace toolkit
