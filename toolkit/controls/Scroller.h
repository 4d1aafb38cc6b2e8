#pragma once
// The base of views that show part of a larger content and take their
// position from a vertical and a horizontal scroll bar (not owned).

#include <cstdint>

#include "toolkit/core/View.h"

namespace toolkit {

class ScrollBar;

class Scroller : public View {
public:
    // Either bar may be null.
    Scroller(const Rect& bounds, ScrollBar* horizontal, ScrollBar* vertical, uint16_t background);
    ~Scroller() override;

    void handleEvent(Event& event) override;
    void draw() override;
    using View::setSize;
    void setSize(int x, int y) override;

    virtual void scrollTo(int x, int y);
    // Works out `limit` from the content and passes it to the bars.
    virtual void setLimits() = 0;
    virtual void scrollBarChanged();

    Point delta;  // first column shown (x) and first line (y)
    Point limit;  // the largest useful delta
    ScrollBar* horizontalBar = nullptr;
    ScrollBar* verticalBar = nullptr;
    // The delta changed while the scroller was not shown.
    bool drawNeeded = true;
};

}  // namespace toolkit
