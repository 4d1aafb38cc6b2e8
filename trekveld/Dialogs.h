#pragma once
// Every dialog of the game, each a modal loop of its own: the button bar,
// the exit and restart questions, the retry box, the level-complete box,
// the about box and the two notices. Around each one the pointer is hidden
// and freed, the slot built and opened over a saved background, and after
// it the background restored and the slot freed.

#include <span>
#include <string_view>

#include "trekveld/GameShell.h"

namespace trek {

// The bar under the view, opened once at start-up as the bottom dialog.
void openButtonBar();
// Redrawn with its buttons enabled or shown disabled (while a dialog is open).
void drawButtonBar(bool enabled);

bool askExit();
bool askRestart();
// The "Whoops!" box: the caller's lines, the message as the last line; true for "Yes".
bool askRetry(std::span<const std::string_view> lines, std::string_view message);
LevelCompleteAnswer askLevelComplete();
// The about box until one of its buttons is chosen. The texts behind
// Warranty and Quarnel are the caller's to show (ProgramShell), so that the
// dialogs need not know the text viewer, which is built on them.
enum class AboutChoice { close, warranty, quarnel };
AboutChoice askAbout();

// The loading notice; a restart opens it without saving because the next
// composed view covers it anyway.
void openLoadingNotice(bool saveBackground);
void closeLoadingNotice(bool restoreBackground);

void openPrintingNotice();
void closePrintingNotice();

// The pointer free over the whole screen, or kept to the button bar's rows.
void freePointer();
void confinePointer();

// Builds, opens, runs and frees one dialog; the loop gets the slot.
template <typename Build, typename Loop>
auto runDialog(int slot, Build&& build, Loop&& loop);

}  // namespace trek

#include "trekveld/CommandReader.h"
#include "trekveld/DialogSlots.h"

namespace trek {

template <typename Build, typename Loop>
auto runDialog(int slot, Build&& build, Loop&& loop) {
    hidePointer();
    freePointer();
    build();
    openDialog(slot, true);
    showPointer();
    auto result = loop();
    hidePointer();
    closeDialog(true);
    freeDialog(slot);
    // Balanced, so that a dialog opened from another one (a viewer from the
    // about box) leaves the pointer as it found it.
    showPointer();
    return result;
}

}  // namespace trek
