/*
 * Builds and runs the dialog that picks who plays. build lays out the controls and sets the marks
 * from the players' flags; selectPlayers then runs the dialog until Okay is accepted or it is
 * closed. While it runs, each click on a box comes back to togglePlayer as a broadcast, so the
 * flags are already up to date when Okay tests them. Cancel does not turn them back.
 */
#include "rebus/SelectPlayers.h"

#include <algorithm>
#include <new>

#include "rebus/GameCommands.h"
#include "rebus/GameLook.h"
#include "toolkit/controls/ControlGroup.h"
#include "toolkit/controls/ControlItem.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/ProgramViews.h"

namespace rebus {

using namespace toolkit;

namespace {

constexpr uint16_t cmHelpButton = 4;
constexpr uint16_t hcPlayerBox = 1031;
constexpr uint16_t hcPlayerName = 1032;
constexpr uint16_t hcOkay = 1;
constexpr uint16_t hcCancel = 5;
constexpr uint16_t hcHelp = 1002;
constexpr ControlItemColours checkBoxColours = {1, 15, 11, 14, 11, 0, 1, 10, 10, 15};

// The editors are kept here so that selectPlayers can read them; they must not be used after the
// dialog is destroyed.
struct PlayersDialog {
    Dialog* dialog = nullptr;
    std::array<BevelEditor*, playerCount> names{};
};

PlayersDialog build(const std::array<Player, playerCount>& players) {
    PlayersDialog d;
    // The nothrow form gives null instead of throwing, which selectPlayers turns into a plain
    // false.
    d.dialog = new (std::nothrow) Dialog(Rect(1, 1, 287, 196), gameBackground, "Select Players", gameFrameColours);
    if (d.dialog == nullptr) return d;
    d.dialog->options |= opCentreX | opCentreY;
    auto* group = new PlainControlGroup(Rect(12, 32, 24, 106), gameBackground);
    group->helpCtx = hcPlayerBox;
    std::array<CheckBox*, playerCount> boxes{};
    for (int j = 0; j < playerCount; ++j) {
        // Box j sends cmPlayerToggled + j, and togglePlayer subtracts the base again, so these
        // codes must stay consecutive. With four boxes the last starts at 90 and ends at 106, the
        // height of the group.
        boxes[j] = new CheckBox(Rect(0, 30 * j, 24, 16), gameBackground, checkBoxColours, "",
                                static_cast<uint16_t>(cmPlayerToggled + j), hcPlayerBox, 0);
        group->insert(boxes[j]);
    }
    // Marked only now, without a broadcast: building the dialog must not
    // flip the flags the marks show.
    for (int j = 0; j < playerCount; ++j)
        if (players[j].active) boxes[j]->press(false);
    if (group->first != nullptr) group->first->select();
    d.dialog->insert(group);
    for (int j = 0; j < playerCount; ++j) {
        // Each editor is centred on its box: the first spans 30 to 50 and its box 32 to 48, both
        // around 40.
        d.names[j] = new BevelEditor(Rect(48, 30 + 30 * j, 136, 20), gameBackground, gameEditorColours, 1,
                                     maxNameLength, 2, editorDelimiter, 0, editorBlinkTicks);
        d.names[j]->helpCtx = hcPlayerName;
        d.names[j]->setText(players[j].name);
        d.dialog->insert(d.names[j]);
    }
    struct ButtonSpec {
        const char* title;
        int y;
        uint16_t command;
        bool isDefault;
        uint16_t help;
    };
    for (const ButtonSpec& b :
         {ButtonSpec{"~O~kay", 20, cmOk, true, hcOkay}, ButtonSpec{"~C~ancel", 72, cmCancel, false, hcCancel},
          ButtonSpec{"~H~elp", 124, cmHelpButton, false, hcHelp}}) {
        auto* button =
            new Button(Rect(204, b.y, 65, 32), gameBackground, b.title, b.command, gameButtonColours, b.isDefault, 0);
        button->helpCtx = b.help;
        d.dialog->insert(button);
    }
    return d;
}

}  // namespace

bool selectPlayers(std::array<Player, playerCount>& players, const std::function<void()>& showHelp) {
    if (theDesktop == nullptr) return false;
    PlayersDialog d = build(players);
    if (d.dialog == nullptr) return false;
    if (!d.dialog->valid(0)) {
        destroy(d.dialog);
        return false;
    }
    selectFirst(*d.dialog);
    bool result = false;
    for (;;) {
        // The dialog outlives each pass, so marks and typed names are still there after help or a
        // refused Okay.
        const uint16_t end = theDesktop->execView(d.dialog);
        if (end == cmHelpButton) {
            if (showHelp) showHelp();
            continue;
        }
        if (end != cmOk) break;
        // Names are stored before the check below, so they are kept even if this Okay is refused
        // and the dialog is then cancelled.
        for (int j = 0; j < playerCount; ++j) d.names[j]->getText(players[j].name);
        if (std::none_of(players.begin(), players.end(), [](const Player& p) { return p.active; })) {
            messageBox("You must select at least one player.", 0x402);
            continue;
        }
        result = true;
        break;
    }
    destroy(d.dialog);
    return result;
}

// Flips the flag rather than reading the box, so each broadcast must arrive here exactly once or
// flag and mark drift apart. A code of cmPlayerToggled + 2 flips players[2]; codes outside the
// range are refused before they can index the array.
bool togglePlayer(const Event& event, std::array<Player, playerCount>& players) {
    if (event.kind != evBroadcast || event.code < cmPlayerToggled || event.code >= cmPlayerToggled + playerCount)
        return false;
    Player& player = players[event.code - cmPlayerToggled];
    player.active = !player.active;
    return true;
}

}  // namespace rebus
