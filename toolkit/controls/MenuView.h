#pragma once
// A view that runs a menu modally: the bar across the top and the boxes
// that drop from it and from each other share one loop, which follows the
// keys and the mouse, highlights the item under them, opens submenus and
// ends in the chosen item's command.

#include <array>
#include <cstdint>

#include "toolkit/core/View.h"

namespace toolkit {

class Menu;
class MenuItem;

// [0] bevel highlight, [1] bevel shadow and separator band, [2] item text,
// [3] hot letter and key text, [4] text of disabled items, [5] highlight
// bar background, [6] highlighted item text.
using MenuColours = std::array<uint16_t, 7>;

class MenuView : public View {
public:
    MenuView(const Rect& bounds, Menu* menu, MenuView* parentMenu, uint16_t background, const MenuColours& colours);
    ~MenuView() override;

    uint16_t helpContext() override;
    uint16_t execute() override;
    void handleEvent(Event& event) override;

    // The item's rectangle in this view's coordinates; b is the exclusive corner.
    virtual Rect getItemRect(MenuItem* item) = 0;
    virtual bool isDisabled(MenuItem* item);
    virtual void restoreBackground();
    virtual void drawItem(MenuItem* item, uint16_t background) = 0;
    virtual void drawItemSelected(MenuItem* item);
    virtual void drawItemNormal(MenuItem* item);

    // The bar at the top of the chain.
    MenuView* topMenu();
    // Whether `item` has text and a command that is enabled.
    bool selectable(MenuItem* item);

    MenuView* parentMenu = nullptr;
    Menu* menu = nullptr;
    MenuItem* current = nullptr;
    MenuColours colours{};

protected:
    // The bar differs from a box in a few rules of the loop.
    virtual bool isBar() const { return false; }
    // Opens the box of the current submenu item; its result.
    uint16_t openSubMenu(Event& event);

private:
    enum class Action { nothing, select, leave };

    void run(Event& event);
    void trackMouse(Point where);
    bool mouseOnParentItem(Point where);
    bool mouseInAncestor(Point where);
    MenuItem* nextItem(MenuItem* from, bool forwards);
    MenuItem* lastSelectable();
    MenuItem* findHotLetter(char letter);
    Action keyAction(Event& event, bool& autoSelect, uint16_t& result);
};

// The enabled command item with this hot key anywhere in the menu tree,
// the first in the chains' order; null when there is none.
MenuItem* findHotKey(MenuView& view, Menu* menu, uint16_t keyCode);

}  // namespace toolkit
