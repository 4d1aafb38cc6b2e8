#pragma once
// A scrolling list of names in a sunken bevel: one of them has the focus,
// the arrow and paging keys and clicks move it, Enter or a second click
// chooses it. Changes are announced by broadcasts that carry the list.

#include <array>
#include <cstdint>

#include "toolkit/core/View.h"

namespace toolkit {

class DirEntryList;
class ScrollBar;

enum : uint16_t {
    cmListFocusChanged = 15000,
    cmListItemChosen = 15001,
};

// [0] bevel highlight, [1] bevel shadow, [2] item text and the focused
// row's background, [3] the focused item's text.
using PickListColours = std::array<uint16_t, 4>;

class PickList : public View {
public:
    // Each row is this many pixels below the one above.
    static constexpr int rowPitch = 17;

    // The list and the bar are not owned; the bar may be null.
    PickList(const Rect& bounds, uint16_t background, const PickListColours& colours, const DirEntryList* list,
             int rows, ScrollBar* bar);
    ~PickList() override;

    void handleEvent(Event& event) override;
    void draw() override;
    void setState(uint16_t bits, bool on, bool redraw) override;

    // Reads the count from the list and fits the focus and the bar to it.
    virtual void update();
    // No redraw; the window moves to show the item.
    virtual void setFocused(int index);
    virtual void scrolled();

    int16_t focused = 0;
    int16_t rows = 0;
    int16_t count = -1;
    int16_t top = 0;
    bool justFocused = false;
    const DirEntryList* list = nullptr;
    PickListColours colours{};
    ScrollBar* scrollBar = nullptr;

private:
    void drawRow(int index);
    bool moveFocus(uint16_t key);
    void showFocused();
    void announce(uint16_t command);
    void clickRow(Event& event);
};

}  // namespace toolkit
