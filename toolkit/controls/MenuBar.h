#pragma once
// The pull-down menu bar: one row of titles across the top of the screen,
// always shown, waiting in the application for a click, F10, Alt and a
// title's letter or any item's hot key.

#include "toolkit/controls/MenuView.h"

namespace toolkit {

class MenuBar : public MenuView {
public:
    // The bar owns its menu.
    MenuBar(const Rect& bounds, Menu* menu, uint16_t background, const MenuColours& colours);
    MenuBar(const Rect& bounds, MenuItem* firstItem, uint16_t background, const MenuColours& colours);
    ~MenuBar() override;

    uint16_t execute() override;
    void draw() override;
    Rect getItemRect(MenuItem* item) override;
    void drawItem(MenuItem* item, uint16_t background) override;

protected:
    bool isBar() const override { return true; }

private:
    struct Place {
        int start = 0;  // S(k): where the item's slot begins
        int width = 0;  // its title's width in pixels
        bool shown = false;
    };
    Place placeOf(MenuItem* item);
    void drawOne(MenuItem* item, const Place& place, bool highlighted, uint16_t textColour);
};

}  // namespace toolkit
