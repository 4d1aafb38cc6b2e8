#pragma once
// What a menu is made of: a chain of items (commands with their hot key,
// help context and key text, submenus, separator lines), check items that
// flip their mark when chosen, the menu that owns a chain and remembers
// the item to highlight next, and the builders that nest.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

class Menu;

class MenuItem {
public:
    // No text makes a separator line. Command 0 makes a submenu item, whose
    // submenu is then added with appendToSubMenu.
    MenuItem(std::optional<std::string_view> text, uint16_t command, uint16_t keyCode, uint16_t helpContext,
             std::optional<std::string_view> keyText, MenuItem* next);
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Told of every choice made in the menu this item belongs to.
    virtual void itemChosen(MenuItem* chosen);
    virtual void setName(std::string_view typeName);

    bool isSeparator() const { return !text.has_value(); }
    bool isSubMenu() const { return command == 0; }
    // The upper-cased letter after the first '~', or 0.
    char hotLetter() const;

    MenuItem* next = nullptr;
    std::optional<std::string> text;
    std::string name = "MenuItem";
    uint16_t command = 0;
    uint16_t keyCode = 0;
    uint16_t helpCtx = 0;
    std::optional<std::string> keyText;  // command items only
    Menu* subMenu = nullptr;             // submenu items only; owned
};

// The first character of its text is the check mark (0xFB) or a space, so
// its text starts "  " or "\xFB ".
class MenuCheckItem : public MenuItem {
public:
    MenuCheckItem(std::string_view text, uint16_t command, uint16_t keyCode, uint16_t helpContext,
                  std::optional<std::string_view> keyText, MenuItem* next);

    void itemChosen(MenuItem* chosen) override;
    bool checked() const { return text && !text->empty() && static_cast<unsigned char>(text->front()) == checkMark; }

    static constexpr unsigned char checkMark = 0xFB;
};

class Menu {
public:
    explicit Menu(MenuItem* firstItem) : items(firstItem), defaultItem(firstItem) {}
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    MenuItem* items = nullptr;
    MenuItem* defaultItem = nullptr;  // highlighted when the menu opens next
};

// Builders: each returns the item it made or was given first, so calls nest.
MenuItem* newItem(std::string_view text, uint16_t command, uint16_t keyCode, uint16_t helpContext,
                  std::optional<std::string_view> keyText, MenuItem* next = nullptr);
MenuItem* newSubMenu(std::string_view text, uint16_t keyCode, uint16_t helpContext);
MenuItem* newLine();
// Appends `item` to the submenu of the last item of `chain`, making that
// submenu when it has none.
MenuItem* appendToSubMenu(MenuItem* chain, MenuItem* item);
// Links `item` after the last item of `chain`.
MenuItem* appendItem(MenuItem* chain, MenuItem* item);

}  // namespace toolkit
