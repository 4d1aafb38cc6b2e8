#pragma once
// A drop-down box of a menu: sizes and places itself from a hint, keeps a
// copy of the screen it covers and puts it back when it closes.

#include "platform/video/Graphics.h"
#include "toolkit/controls/MenuView.h"

namespace toolkit {

class MenuBox : public MenuView {
public:
    // `hint.a` is where the box would like its top-left corner, `hint.b`
    // the corner it must stay inside (the owner's size).
    MenuBox(const Rect& hint, Menu* menu, MenuView* parentMenu, uint16_t background, const MenuColours& colours);
    ~MenuBox() override;

    bool valid(uint16_t command) override;
    void draw() override;
    Rect getItemRect(MenuItem* item) override;
    void restoreBackground() override;
    void drawItem(MenuItem* item, uint16_t background) override;

    // Width and height a box of this menu takes.
    static Point sizeFor(const Menu* menu);

private:
    // Baseline of the item's title, or -1 when the item is not in the box.
    int baselineOf(MenuItem* item) const;
    void drawEntry(MenuItem* item, int x0, int baseline, bool highlighted);

    // What the box covers; kept in memory, so no other view's use of the
    // hidden page can spoil it.
    platform::gfx::Image saved_;
    Point savedAt_;
    bool hasSaved_ = false;
};

}  // namespace toolkit
