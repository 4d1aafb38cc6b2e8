/*
 * Builds the gallery's menu tree and maps the help contexts of its items to hint texts.
 * galleryMenu links newly allocated items into one bar and hands back its first title; a command
 * item carries a command, a hot key word or 0, and a help context. menuHint turns that context
 * into a line of text, so a new context needs a case there or it gets no hint from this table. A
 * hot key word and the key label beside it are written separately and have to be changed together.
 */
#include "examples/gallery/GalleryMenus.h"

#include "examples/gallery/Gallery.h"
#include "toolkit/controls/MenuItem.h"

namespace gallery {

using namespace toolkit;

namespace {

// Key words of the hot keys.
enum : uint16_t {
    // The high byte is the PC keyboard's scan code and the low byte the character: Ctrl-B is scan
    // code 0x30 with character 2. F3 and the Alt keys give no character, so their low byte is 0.
    kbCtrlB = 0x3002,
    kbCtrlD = 0x2004,
    kbCtrlP = 0x1910,
    kbF3 = 0x3D00,
    kbAltW = 0x1100,
    kbAltD = 0x2000,
    kbAltP = 0x1900,
    kbAltE = 0x1200,
};

}  // namespace

// bar stays the first title throughout. Once appendItem has added a title to the chain,
// appendToSubMenu(bar, ...) fills that newest title, so the order of the calls decides which menu
// an item lands in.
MenuItem* galleryMenu() {
    MenuItem* bar = newSubMenu("~W~indows", kbAltW, hcMenuWindows);
    appendToSubMenu(bar, newItem("~R~eading window", cmOpenReading, kbF3, hcMenuReading, "F3"));
    appendToSubMenu(bar, newLine());
    appendToSubMenu(bar, newItem("E~x~it", cmQuit, kbAltX, hcMenuExit, "Alt-X"));

    appendItem(bar, newSubMenu("~D~ialogs", kbAltD, hcMenuDialogs));
    appendToSubMenu(bar, newItem("~M~essage...", cmShowMessage, 0, hcMenuMessage, std::nullopt));
    appendToSubMenu(bar, newItem("~Q~uestion...", cmAskQuestion, 0, hcMenuQuestion, std::nullopt));
    appendToSubMenu(bar, newItem("~C~hoices...", cmChoices, kbCtrlB, hcMenuChoices, "Ctrl-B"));
    appendToSubMenu(bar, newLine());
    appendToSubMenu(bar, newItem("~N~ever enabled", cmNeverEnabled, 0, hcMenuNever, std::nullopt));

    appendItem(bar, newSubMenu("O~p~tions", kbAltP, hcMenuOptions));
    appendToSubMenu(bar, new MenuCheckItem("  ~B~eep on commands", cmBeepOnCommands, 0, hcMenuBeep, "", nullptr));
    appendToSubMenu(bar, newLine());
    // A cascade is filled through its own pointer, because bar still leads to the Options menu
    // that holds it.
    MenuItem* colours = newSubMenu("~D~esktop colour", 0, hcMenuColours);
    appendToSubMenu(bar, colours);
    appendToSubMenu(colours, newItem("~G~rey", cmDesktopGrey, 0, hcMenuColour, std::nullopt));
    appendToSubMenu(colours, newItem("~P~aper", cmDesktopPaper, 0, hcMenuColour, std::nullopt));
    appendToSubMenu(colours, newItem("~B~lue", cmDesktopBlue, 0, hcMenuColour, std::nullopt));
    MenuItem* more = newSubMenu("~M~ore", 0, hcMenuColours);
    appendToSubMenu(colours, more);
    appendToSubMenu(more, newItem("~B~lack", cmDesktopBlack, 0, hcMenuColour, std::nullopt));
    appendToSubMenu(more, newItem("~W~hite", cmDesktopWhite, 0, hcMenuColour, std::nullopt));

    appendItem(bar, newSubMenu("~E~rrors", kbAltE, hcMenuErrors));
    appendToSubMenu(bar, newItem("~D~rive not ready...", cmFailingDirectory, kbCtrlD, hcMenuDirectory, "Ctrl-D"));
    appendToSubMenu(bar, newItem("~R~ead fault...", cmFailingRead, 0, hcMenuRead, std::nullopt));
    appendToSubMenu(bar, newItem("~P~rinter not ready...", cmPrinterNotReady, kbCtrlP, hcMenuPrinter, "Ctrl-P"));
    return bar;
}

// Gives a string literal, which the caller must not free, or nullptr for a context outside 1220 to
// 1235. The five desktop colours share hcMenuColour and so show the same hint.
const char* menuHint(uint16_t context) {
    switch (context) {
        case hcMenuWindows:
            return "Open windows, or end the gallery";
        case hcMenuDialogs:
            return "Message boxes and a dialog of check boxes and radio buttons";
        case hcMenuOptions:
            return "A check item and cascading submenus";
        case hcMenuErrors:
            return "Calls that meet a device error, to try its dialog";
        case hcMenuReading:
            return "Open another reading window";
        case hcMenuExit:
            return "End the gallery";
        case hcMenuMessage:
            return "Show an information box";
        case hcMenuQuestion:
            return "Ask a question with three answers";
        case hcMenuChoices:
            return "Check boxes and radio buttons in their groups";
        case hcMenuNever:
            return "This command is disabled, so it cannot be chosen";
        case hcMenuBeep:
            return "Beep after each command chosen from the menus";
        case hcMenuColours:
            return "Choose the desktop's colour";
        case hcMenuColour:
            return "Paint the desktop in this colour";
        case hcMenuDirectory:
            return "List the directory with the drive not ready (Retry works the second time)";
        case hcMenuRead:
            return "Read a file that meets a read fault";
        case hcMenuPrinter:
            return "Print a line with the printer not ready";
        default:
            return nullptr;
    }
}

}  // namespace gallery
