/*
 * Builds and frees the tree that menus are made of. Menus can be written as nested calls: three
 * builders each make one item, and the two append functions link items into a chain or hang them
 * under a submenu item. Ownership runs downwards: a Menu deletes its chain and an item deletes its
 * subMenu, but not its next, so deleting the root Menu frees the whole tree.
 */
#include "toolkit/controls/MenuItem.h"

#include <cctype>

namespace toolkit {

MenuItem::MenuItem(std::optional<std::string_view> itemText, uint16_t commandNumber, uint16_t key, uint16_t context,
                   std::optional<std::string_view> shownKey, MenuItem* following)
    : next(following), command(commandNumber), keyCode(key), helpCtx(context) {
    if (itemText) text.emplace(*itemText);
    // Command 0 marks a submenu item, which drops any key text it is given.
    if (shownKey && commandNumber != 0) keyText.emplace(*shownKey);
}

MenuItem::~MenuItem() { delete subMenu; }

void MenuItem::itemChosen(MenuItem*) {}

void MenuItem::setName(std::string_view typeName) { name = typeName; }

char MenuItem::hotLetter() const {
    if (!text) return 0;
    const size_t mark = text->find('~');
    // A '~' that ends the text has no letter after it. "E~x~it" gives 'X'.
    if (mark == std::string::npos || mark + 1 >= text->size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>((*text)[mark + 1])));
}

MenuCheckItem::MenuCheckItem(std::string_view itemText, uint16_t commandNumber, uint16_t key, uint16_t context,
                             std::optional<std::string_view> shownKey, MenuItem* following)
    : MenuItem(itemText, commandNumber, key, context, shownKey, following) {
    setName("MenuCheckItem");
}

void MenuCheckItem::itemChosen(MenuItem* chosen) {
    // The whole chain hears of a choice, so a check item must ignore the choice of another item.
    if (chosen != this || !text || text->empty()) return;
    text->front() = checked() ? ' ' : static_cast<char>(checkMark);
}

Menu::~Menu() {
    MenuItem* p = items;
    while (p != nullptr) {
        // Read before the delete, since the link goes with the item.
        MenuItem* following = p->next;
        delete p;
        p = following;
    }
}

MenuItem* newItem(std::string_view itemText, uint16_t command, uint16_t keyCode, uint16_t helpContext,
                  std::optional<std::string_view> keyText, MenuItem* next) {
    return new MenuItem(itemText, command, keyCode, helpContext, keyText, next);
}

MenuItem* newSubMenu(std::string_view itemText, uint16_t keyCode, uint16_t helpContext) {
    return new MenuItem(itemText, 0, keyCode, helpContext, std::nullopt, nullptr);
}

MenuItem* newLine() { return new MenuItem(std::nullopt, 0, 0, 0, std::nullopt, nullptr); }

namespace {

MenuItem* lastOf(MenuItem* chain) {
    while (chain->next != nullptr) chain = chain->next;
    return chain;
}

}  // namespace

MenuItem* appendToSubMenu(MenuItem* chain, MenuItem* item) {
    if (chain == nullptr || item == nullptr) return chain;
    // The entry goes under the last item, so nested calls fill the submenu added most recently.
    MenuItem* owner = lastOf(chain);
    if (owner->subMenu == nullptr)
        owner->subMenu = new Menu(item);
    else
        appendItem(owner->subMenu->items, item);
    return chain;
}

MenuItem* appendItem(MenuItem* chain, MenuItem* item) {
    if (chain == nullptr) return item;
    lastOf(chain)->next = item;
    return chain;
}

}  // namespace toolkit
