/*
 * Turns keys, mouse and commands into a walk through a menu tree that ends in a command number.
 * handleEvent decides when the menu starts, and run puts the waking event back before execute
 * begins, so that the loop can read it. execute moves current, redraws the highlight and, through
 * openSubMenu, runs a nested execute in a new MenuBox linked by parentMenu. A nonzero, enabled
 * result closes level after level, while an event that closes a box without one is handed back for
 * its parent to read.
 */
#include "toolkit/controls/MenuView.h"

#include <cctype>
#include <vector>

#include "platform/video/Graphics.h"
#include "toolkit/controls/MenuBox.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Input.h"

namespace gfx = platform::gfx;

namespace toolkit {

MenuView::MenuView(const Rect& bounds, Menu* shownMenu, MenuView* parent, uint16_t background,
                   const MenuColours& menuColours)
    : View(bounds, background), parentMenu(parent), menu(shownMenu), colours(menuColours) {
    setName("MenuView");
}

MenuView::~MenuView() = default;

bool MenuView::isDisabled(MenuItem* item) { return !commandEnabled(item->command); }

bool MenuView::selectable(MenuItem* item) { return item != nullptr && item->text && !isDisabled(item); }

void MenuView::restoreBackground() {}

void MenuView::drawItemSelected(MenuItem* item) { drawItem(item, colours[5]); }

void MenuView::drawItemNormal(MenuItem* item) { drawItem(item, colour); }

MenuView* MenuView::topMenu() {
    MenuView* top = this;
    while (top->parentMenu != nullptr) top = top->parentMenu;
    return top;
}

// Climbs from this view towards the bar and stops at the first current item with text and a help
// context. If that item is disabled the answer is 0; the parents are not asked.
uint16_t MenuView::helpContext() {
    for (MenuView* v = this; v != nullptr; v = v->parentMenu) {
        MenuItem* item = v->current;
        if (item != nullptr && item->text && item->helpCtx != 0)
            return commandEnabled(item->command) ? item->helpCtx : 0;
    }
    return 0;
}

MenuItem* findHotKey(MenuView& view, Menu* tree, uint16_t keyCode) {
    // Items without a hot key hold 0, so a search for 0 would match the first of them.
    if (tree == nullptr || keyCode == 0) return nullptr;
    for (MenuItem* p = tree->items; p != nullptr; p = p->next) {
        // The search goes down into a submenu before it looks at the next item; a submenu item's
        // own keyCode is not compared.
        if (p->isSubMenu()) {
            if (MenuItem* found = findHotKey(view, p->subMenu, keyCode)) return found;
        } else if (p->keyCode == keyCode && view.selectable(p)) {
            return p;
        }
    }
    return nullptr;
}

MenuItem* MenuView::findHotLetter(char letter) {
    if (letter == 0 || menu == nullptr) return nullptr;
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (MenuItem* p = menu->items; p != nullptr; p = p->next)
        if (selectable(p) && p->hotLetter() == wanted) return p;
    return nullptr;
}

// Walks the chain as a ring from `from` to the nearest selectable item and gives `from` back when
// there is no other. The chain is linked one way only, so it is copied into a vector to allow
// backward steps.
MenuItem* MenuView::nextItem(MenuItem* from, bool forwards) {
    if (menu == nullptr || menu->items == nullptr) return from;
    std::vector<MenuItem*> ring;
    int at = -1;
    for (MenuItem* p = menu->items; p != nullptr; p = p->next) {
        if (p == from) at = static_cast<int>(ring.size());
        ring.push_back(p);
    }
    const int n = static_cast<int>(ring.size());
    // From no item the walk starts just outside the chain's end it leaves by.
    int i = at >= 0 ? at : (forwards ? n - 1 : 0);
    for (int k = 0; k < n; ++k) {
        // Adding n - 1 steps back without a negative remainder: with n = 4, index 0 goes to 3.
        // From no item, forwards starts at 3 and lands on 0.
        i = (i + (forwards ? 1 : n - 1)) % n;
        MenuItem* p = ring[static_cast<size_t>(i)];
        if (p == from) return from;
        if (selectable(p)) return p;
    }
    return from;
}

// One step back from the first item wraps to the end of the chain. When nothing else is selectable
// this gives the first item, whether or not it can be chosen.
MenuItem* MenuView::lastSelectable() { return menu != nullptr ? nextItem(menu->items, false) : nullptr; }

void MenuView::trackMouse(Point where) {
    current = nullptr;
    if (menu == nullptr) return;
    const Point local = makeLocal(where);
    for (MenuItem* p = menu->items; p != nullptr; p = p->next) {
        if (getItemRect(p).contains(local)) {
            current = p;
            return;
        }
    }
}

// While a box is open its parent's current is still the item that opened it, because execute
// clears current only on its way out.
bool MenuView::mouseOnParentItem(Point where) {
    if (parentMenu == nullptr || parentMenu->current == nullptr) return false;
    return parentMenu->getItemRect(parentMenu->current).contains(parentMenu->makeLocal(where));
}

bool MenuView::mouseInAncestor(Point where) {
    for (MenuView* v = parentMenu; v != nullptr; v = v->parentMenu)
        if (v->containsPoint(where)) return true;
    return false;
}

MenuView::Action MenuView::keyAction(Event& event, bool& autoSelect, uint16_t& result) {
    switch (event.code) {
        case kbEsc:
            // A first box lets Esc go on to the bar, so that both close.
            if (isBar() || !parentMenu->isBar()) clearEvent(event);
            return Action::leave;
        case kbEnter:
            if (isBar()) autoSelect = true;
            return selectable(current) ? Action::select : Action::nothing;
        case kbUp:
        case kbDown:
            if (isBar()) {
                if (event.code == kbDown) autoSelect = true;
            } else {
                current = nextItem(current, event.code == kbDown);
            }
            return Action::nothing;
        case kbLeft:
        case kbRight:
            // A box closes on these keys and hands them back. Its parent reads them next, so a bar
            // moves to the neighbour and, with autoSelect set, opens that box at once.
            if (!isBar()) return Action::leave;
            current = nextItem(current, event.code == kbRight);
            return Action::nothing;
        case kbHome:
        case kbEnd:
            // Home steps forwards from the last selectable item, which wraps round to the first
            // one.
            if (!isBar()) current = event.code == kbHome ? nextItem(lastSelectable(), true) : lastSelectable();
            return Action::nothing;
        default:
            break;
    }
    MenuView* top = topMenu();
    const char alt = altChar(event.code);
    // An Alt letter is looked up in the bar from any depth; a plain letter only in this view.
    MenuView* target = alt != 0 ? top : this;
    const char letter = alt != 0 ? alt : static_cast<char>(event.code & 0x00FF);
    MenuItem* found = target->findHotLetter(letter);
    if (found == nullptr) {
        // No letter matched, so the key may be a hot key. The search starts at the top menu, so it
        // also finds items outside this box.
        MenuItem* hot = findHotKey(*this, top->menu, event.code);
        if (hot != nullptr && commandEnabled(hot->command)) {
            result = hot->command;
            return Action::leave;
        }
        return Action::nothing;
    }
    if (target == this) {
        current = found;
        if (isBar()) autoSelect = true;
        return Action::select;
    }
    // Alt and the letter of the bar item this box belongs to: stay open.
    if (parentMenu == top && parentMenu->current == found) return Action::nothing;
    // The letter belongs to the bar: close and hand the key back, level by level, until the bar
    // itself finds the item.
    return Action::leave;
}

uint16_t MenuView::openSubMenu(Event& event) {
    // The press is put back so that the new box reads it and sees the button go down on its parent
    // item. The mark in info keeps this view from putting the same press back again.
    if (event.kind == evMouse && (event.code & msLeftPressed) && event.info != this) {
        event.info = this;
        putEventFirst(event);
    }
    Rect r = getItemRect(current);
    // getItemRect answers in this view's coordinates, but the box is placed in the owner's. Here y
    // is converted; x gets its origin in the corner below, where a box uses its right edge instead
    // of the item's x.
    r.a.y = static_cast<int16_t>(r.a.y + origin.y);
    Point corner;
    if (isBar())
        corner = Point(origin.x + r.a.x + 8, r.a.y + extent.y + 1);
    else
        corner = Point(origin.x + extent.x + 1, r.a.y);
    Group* group = owner;
    const Point limit = group->extent + Point(1, 1);
    // Running the box can change the group's current view, so it is noted here and set again once
    // the box is gone.
    View* savedCurrent = group->current;
    auto* box = new MenuBox(Rect(corner, limit), current->subMenu, this, colour, colours);
    const uint16_t result = group->execView(box);
    destroy(box);
    group->setCurrent(savedCurrent, Group::enterSelect);
    return result;
}

uint16_t MenuView::execute() {
    bool autoSelect = false;
    uint16_t result = 0;
    MenuItem* shown = nullptr;
    bool firstPass = true;
    current = menu != nullptr ? menu->defaultItem : nullptr;
    Event event;
    Action action;
    do {
        action = Action::nothing;
        getEvent(event);
        switch (event.kind) {
            case evMouse:
                if (event.code & msLeftPressed) {
                    // The parent's item counts as inside, since a press there is how the box may
                    // have been opened.
                    if (containsPoint(event.where) || mouseOnParentItem(event.where)) {
                        trackMouse(event.where);
                        if (isBar()) autoSelect = true;
                    } else {
                        action = Action::leave;
                    }
                } else if (event.code & msLeftReleased) {
                    trackMouse(event.where);
                    // Letting go on the parent item ends the click that opened the box: it stays
                    // open with its default item highlighted.
                    if (mouseOnParentItem(event.where))
                        current = menu->defaultItem;
                    else if (selectable(current))
                        action = Action::select;
                    else
                        action = Action::leave;
                }
                break;
            case evNothing:
                // A close of the program's window waits for the program's
                // own loop; open menus give way to it rather than hold it.
                if (quitPending()) {
                    answerNextFetchAtOnce();
                    action = Action::leave;
                    break;
                }
                // With a button held, the position is followed between mouse events too. Once the
                // pointer reaches an ancestor, other than on the item that opened this box, the
                // box closes so that the ancestor can track it.
                if ((event.infoWord() & (mbLeft | mbRight | mbMiddle)) != 0 && mouseButtonCount() > 0) {
                    trackMouse(event.where);
                    if (!containsPoint(event.where) && !mouseOnParentItem(event.where) && mouseInAncestor(event.where))
                        action = Action::leave;
                }
                break;
            case evKeyboard:
                action = keyAction(event, autoSelect, result);
                break;
            case evCommand:
                if (event.code == cmMenu) {
                    // cmMenu closes the boxes one by one; the bar stays active but no longer opens
                    // a box by itself.
                    autoSelect = false;
                    if (!isBar()) action = Action::leave;
                } else {
                    action = Action::leave;
                }
                break;
            default:
                break;
        }

        if (current != shown || firstPass) {
            // The highlight must be brought up to date before a submenu opens below, because that
            // call returns only when the box has closed.
            if (shown != nullptr && shown != current) drawItemNormal(shown);
            if (current != nullptr) drawItemSelected(current);
            shown = current;
            firstPass = false;
        }

        // autoSelect opens submenus as the highlight reaches them; a command item still needs an
        // explicit select.
        if ((action == Action::select || (action == Action::nothing && autoSelect)) && current != nullptr &&
            current->text) {
            if (current->isSubMenu()) {
                if (current->subMenu != nullptr) result = openSubMenu(event);
            } else if (action == Action::select) {
                result = current->command;
                MenuItem* chosen = current;
                for (MenuItem* p = menu->items; p != nullptr; p = p->next) p->itemChosen(chosen);
            }
        }

        // A result from a submenu arrives here as well, so each level leaves in turn. Clearing the
        // event keeps it from being handed back below.
        if (result != 0 && commandEnabled(result)) {
            action = Action::leave;
            clearEvent(event);
        }
    } while (action != Action::leave);

    // Handed back ahead of anything queued meanwhile: the parent must see a
    // press outside before its release, or it would close on the release
    // and pass the press on to the view below.
    if (event.kind != evNothing && (!isBar() || event.kind == evCommand)) {
        event.info = this;
        putEventFirst(event);
    }
    // Remembered so that the menu opens on the same item next time. current is cleared afterwards,
    // because helpContext and the mouse tests would otherwise still take the item as active.
    if (current != nullptr && menu != nullptr) menu->defaultItem = current;
    current = nullptr;
    restoreBackground();
    return result;
}

// Runs the menu modally and posts the chosen command as a new event. The waking event is put back
// first, unless it already carries this view's mark, because execute fetches its own events.
void MenuView::run(Event& event) {
    if (event.info != this) {
        event.info = this;
        putEventFirst(event);
    }
    const uint16_t result = owner != nullptr ? owner->execView(this) : 0;
    if (result != 0 && commandEnabled(result)) {
        event.kind = evCommand;
        event.code = result;
        event.info = this;
        putEvent(event);
    }
    clearEvent(event);
}

void MenuView::handleEvent(Event& event) {
    View::handleEvent(event);
    if (menu == nullptr) return;
    switch (event.kind) {
        case evKeyboard: {
            if (findHotLetter(altChar(event.code)) != nullptr) {
                run(event);
                return;
            }
            // A hot key becomes its command directly, without opening the menu.
            MenuItem* hot = findHotKey(*this, menu, event.code);
            if (hot != nullptr && commandEnabled(hot->command)) {
                event.kind = evCommand;
                event.code = hot->command;
                event.info = nullptr;
                putEvent(event);
                clearEvent(event);
            }
            break;
        }
        case evCommand:
            if (event.code == cmMenu) run(event);
            break;
        case evMouse:
            if ((event.code & msLeftPressed) && containsPoint(event.where)) run(event);
            break;
        default:
            break;
    }
}

}  // namespace toolkit
