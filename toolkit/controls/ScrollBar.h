#pragma once
// A vertical bar with an arrow button at each end and a square thumb that
// shows a value between 0 and a maximum. Arrow buttons step (repeating
// while held), clicks beside the thumb page, the thumb can be dragged, and
// keys passed to the bar move it. Every change is announced to the owner
// with cmScrollBarChanged. The bar never takes the focus.

#include <array>
#include <cstdint>

#include "toolkit/core/View.h"

namespace toolkit {

enum : uint16_t { cmScrollBarChanged = 53 };

// [0] button and thumb highlight, [1] their shadow, [2]/[3] the trough's
// bevel pair, [4] arrow glyph, [5] arrow glyph shadow.
using ScrollBarColours = std::array<uint16_t, 6>;

class ScrollBar : public View {
public:
    ScrollBar(const Rect& bounds, uint16_t background, const ScrollBarColours& colours);
    ~ScrollBar() override;

    Point minSize() override;
    Point maxOrigin() override;
    Point minOrigin() override;
    void handleEvent(Event& event) override;
    void draw() override;

    // Follows a press at the screen position `p` until the release; true
    // when the value may have changed.
    virtual bool trackPress(Point p);
    virtual bool dragThumb(int grabOffset);
    virtual void setMax(int newMax);
    virtual void valueHook();
    virtual void setSteps(int arrow, int page);

    int16_t max = 0;
    int16_t value = 0;
    int16_t arrowStep = 1;
    int16_t pageStep = 1;
    bool tracking = false;
    ScrollBarColours colours{};
    int repeatDelay = 9;

    // Side of the arrow buttons and the thumb, less one.
    int buttonSize() const;
    int thumbTop() const;
    // The value whose thumb place (local y of its top) is nearest to `top`.
    int valueAtThumbTop(int top) const;

private:
    bool usable() const;
    void setValue(int v);
    void queueChange();
    void drawButton(bool top, bool sunken);
    void drawArrow(bool top);
    void outline(int x, int y);
};

}  // namespace toolkit
