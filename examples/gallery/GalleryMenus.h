#pragma once
// The gallery's menu bar: every kind of item a menu can hold (commands
// with hot keys, check items, greyed items, separators, cascades two deep)
// bound to the gallery's commands.

#include <cstdint>

#include "toolkit/controls/MenuView.h"

namespace toolkit {
class MenuItem;
}  // namespace toolkit

namespace gallery {

enum : uint16_t {
    cmChoices = 1140,
    cmNeverEnabled = 1141,
    cmBeepOnCommands = 1142,
    cmDesktopGrey = 1143,
    cmDesktopPaper = 1144,
    cmDesktopBlue = 1145,
    cmDesktopBlack = 1146,
    cmDesktopWhite = 1147,
    cmFailingDirectory = 1148,
    cmFailingRead = 1149,
    cmPrinterNotReady = 1150,
};

// Help contexts of the menu items, and their hints.
enum : uint16_t {
    hcMenuWindows = 1220,
    hcMenuDialogs,
    hcMenuOptions,
    hcMenuErrors,
    hcMenuReading,
    hcMenuExit,
    hcMenuMessage,
    hcMenuQuestion,
    hcMenuChoices,
    hcMenuNever,
    hcMenuBeep,
    hcMenuColours,
    hcMenuColour,
    hcMenuDirectory,
    hcMenuRead,
    hcMenuPrinter,
};
const char* menuHint(uint16_t context);

toolkit::MenuItem* galleryMenu();

// Bar background 10; white titles with green hot letters on the grey, a
// blue highlight, disabled items in the shadow's grey.
constexpr uint16_t menuBackground = 10;
constexpr toolkit::MenuColours menuColours = {15, 11, 15, 6, 11, 5, 15};

}  // namespace gallery
