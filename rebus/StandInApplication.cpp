/*
 * Binds three keys to commands and stacks three full-width areas: an empty bar on top, the
 * desktop, and the status line at the bottom. The title is joined once and kept, as defaultHint
 * hands out a view into it.
 */
#include "rebus/StandInApplication.h"

#include "rebus/ProductTexts.h"
#include "rebus/StandInStatusLine.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Screen.h"

namespace rebus {

namespace {

constexpr uint16_t barColour = 10;
constexpr int barHeight = 30;

}  // namespace

StandInApplication::StandInApplication()
    : titleLine_(std::string(productName) + " - " + std::string(noticeLine)) {
    setName("Rebuser");
    keyBindings.addFront(toolkit::kbAltX, toolkit::cmQuit);
    keyBindings.addFront(toolkit::kbF10, toolkit::cmMenu);
    keyBindings.addFront(toolkit::kbF6, toolkit::cmMove);

    const int width = toolkit::Screen::lastColumn() + 1;
    const int lastRow = toolkit::Screen::lastRow();
    insertStatusLine(new StandInStatusLine(toolkit::Rect(0, lastRow - (barHeight - 1), width, barHeight), barColour,
                                           {15, 11, 15, 6}));
    // The menu bar's place, empty until there is a menu bar to put there.
    auto* menuPlace = new toolkit::View(toolkit::Rect(0, 0, width, barHeight), barColour);
    menuPlace->setName("MenuBar");
    insertMenuBar(menuPlace);
    // With lastRow 479 the status line starts at 450; the desktop starts at 30 and is 420 high, so
    // the two meet without overlap.
    insertDesktop(new toolkit::Desktop(toolkit::Rect(0, barHeight, width, lastRow - 2 * barHeight + 1), barColour));
}

}  // namespace rebus
