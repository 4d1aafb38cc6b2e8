#pragma once
// A view that owns child views: keeps them back to front, knows the current
// one, routes events to them in phases, draws them, passes state down,
// resizes the ones that follow it, and runs the modal loop.

#include <cstdint>

#include "toolkit/core/View.h"

namespace toolkit {

class Group : public View {
public:
    // Routing phases of the event being delivered.
    enum Phase : uint16_t { phPreProcess = 0, phFocused = 1, phPostProcess = 2 };
    // setCurrent modes: `enter` leaves the old current selected, `leave`
    // does not select the new one.
    enum SelectMode : uint16_t { normalSelect = 0, enterSelect = 1, leaveSelect = 2 };

    Group(const Rect& bounds, uint16_t colour);
    ~Group() override;

    Point minSize() override;
    bool valid(uint16_t command) override;
    uint16_t helpContext() override;
    void shutDown() override;
    uint16_t execute() override;
    void handleEvent(Event& event) override;
    void draw() override;
    void drawView() override;
    using View::setSize;
    void setSize(int x, int y) override;
    void setState(uint16_t bits, bool on, bool redraw) override;

    virtual void insert(View* view);
    virtual void remove(View* view);
    virtual void drawSubViews(View* from, View* to);
    virtual void focusView(View* view, bool on);
    virtual void setCurrent(View* view, SelectMode mode);
    virtual void selectNext(bool forwards);
    virtual uint16_t execView(View* view);

    // Both visit the children front to back. The action may not remove or
    // destroy the child it is given: the walk reads its `prev` afterwards.
    template <class Action>
    void forEach(Action&& action) {
        for (View* v = last; v != nullptr; v = v->prev) action(v);
    }
    template <class Test>
    View* firstThat(Test&& test) {
        for (View* v = last; v != nullptr; v = v->prev)
            if (test(v)) return v;
        return nullptr;
    }

    View* current = nullptr;
    View* first = nullptr;  // back-most, drawn first
    View* last = nullptr;   // front-most, hit first
    uint16_t phase = phFocused;
    uint16_t endState = 0;

protected:
    // The phase the children find in `phase` while this group routes an
    // event in `routing`: the routing phase itself, unless a group shows its
    // children its owner's (control groups do, for plain hot letters).
    virtual uint16_t presentedPhase(uint16_t routing);
    // Hands the event to one child when the routing phase, the child's
    // options, its state and its event mask let it through.
    void offer(View* view, Event& event, uint16_t routing);
};

}  // namespace toolkit
