#pragma once
// Two-state controls with a title: the check box (a bevelled square, on or
// off by itself) and the radio button (a diamond, one of its group on).
// ControlItem holds what both share: the title with its hot letter, the
// value, the colours, the key and mouse rules and the title's drawing; the
// two kinds draw their mark and decide what a press does.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/core/View.h"

namespace toolkit {

// Broadcasts of the items and their groups.
enum : uint16_t {
    cmItemPressed = 101,  // an item to its group, info = the item
    cmNoneChecked = 102,  // a group to itself, info = the group
};

// [0] background while focused, [1] mark highlight, [2] mark shadow and the
// fill of a marked box, [3] mark highlight while focused, [4] mark shadow
// and fill while focused, [5] title, [6] hot letter, [7] title and hot
// letter while the command is disabled, [8] title while focused, [9] hot
// letter while focused.
using ControlItemColours = std::array<uint16_t, 10>;

class ControlItem : public View {
public:
    // fontHeight 0 draws in the toolkit's current font; 8, 14 or 16 selects that font.
    ControlItem(const Rect& bounds, uint16_t background, const ControlItemColours& colours, std::string_view title,
                uint16_t command, uint16_t helpContext, int fontHeight);
    ~ControlItem() override;

    void handleEvent(Event& event) override;
    void draw() override;
    void setState(uint16_t bits, bool on, bool redraw) override;

    // Draws the mark into the image being built on the hidden page (markPlace).
    virtual void drawMark() = 0;
    // Whether a press at this mouse event counts; anywhere on the item does.
    virtual bool markHit(const Event& event);
    virtual void press(bool redraw) = 0;

    // The upper-cased letter after the first '~', or 0.
    char hotLetter() const;
    bool focused() const { return state & stFocused; }

    uint16_t disabled = 0;  // follows the command; apart from stDisabled
    uint16_t value = 0;     // 0 off, 1 on
    std::string title;
    int16_t fontHeight = 0;
    ControlItemColours colours{};
    uint16_t command = 0;

protected:
    // Mark sides for the cell heights 8, 14 and 16, given by each kind.
    using MarkSizes = std::array<int, 3>;
    void setMarkSizes(const MarkSizes& sizes) { markSizes_ = sizes; }
    // Where the mark goes in the image on the hidden page, which is built at
    // the item's screen x and row 0, for the font in force.
    struct MarkPlace {
        int x = 0;
        int y = 0;
        int size = 0;
    };
    MarkPlace markPlace() const;
    // The pair of mark colours for the focus in force: highlight, shadow.
    uint16_t markLight() const { return focused() ? colours[3] : colours[1]; }
    uint16_t markDark() const { return focused() ? colours[4] : colours[2]; }

private:
    MarkSizes markSizes_{};
    bool keyPresses(const Event& event) const;
    void announcePress();
};

class CheckBox : public ControlItem {
public:
    CheckBox(const Rect& bounds, uint16_t background, const ControlItemColours& colours, std::string_view title,
             uint16_t command, uint16_t helpContext, int fontHeight);

    void drawMark() override;
    void press(bool redraw) override;
};

class RadioButton : public ControlItem {
public:
    RadioButton(const Rect& bounds, uint16_t background, const ControlItemColours& colours, std::string_view title,
                uint16_t command, uint16_t helpContext, int fontHeight);

    void handleEvent(Event& event) override;
    void drawMark() override;
    void press(bool redraw) override;
};

}  // namespace toolkit
