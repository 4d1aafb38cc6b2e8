#pragma once
// The groups check boxes and radio buttons live in: a sunken bevel with an
// optional centred title, the arrow keys moving the focus among the items,
// radio buttons kept exclusive, and every press told to the whole
// application as a broadcast of the item's command. The plain group is the
// same without bevel or title.

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/core/Group.h"

namespace toolkit {

class ControlItem;

class ControlGoup : public Group {
public:
    // fontHeight 0 keeps the toolkit's font; otherwise the items are drawn in it.
    ControlGoup(const Rect& bounds, uint16_t background, uint16_t bevelLight, uint16_t bevelDark, uint16_t titleColour,
                std::string_view title, int fontHeight);
    ~ControlGoup() override;

    void handleEvent(Event& event) override;
    void draw() override;
    void shutDown() override;
    void insert(View* view) override;
    void remove(View* view) override;

    // The first item that is on, or null.
    ControlItem* checkedItem();

    uint16_t bevelLight = 0;
    uint16_t bevelDark = 0;
    uint16_t titleColour = 0;
    int16_t fontHeight = 0;
    std::string title;  // empty: none
    bool shuttingDown = false;

protected:
    // Items test the phase for plain hot letters: they see the dialog's.
    uint16_t presentedPhase(uint16_t routing) override;
    // Tells the application that `item` was pressed.
    void announce(const ControlItem& item);
    void drawItems();

private:
    void reportChecked();
};

class PlainControlGroup : public ControlGoup {
public:
    PlainControlGroup(const Rect& bounds, uint16_t background);

    void draw() override;
};

}  // namespace toolkit
