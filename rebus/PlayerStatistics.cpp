/*
 * Builds a modal dialog as wide as the number of players needs, runs it until it is closed and
 * destroys it together with the cards in it. The cards are new ones made from the same records, so
 * those in the game window are not touched.
 */
#include "rebus/PlayerStatistics.h"

#include <new>

#include "rebus/GameCommands.h"
#include "rebus/GameLook.h"
#include "rebus/PlayerView.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/ProgramViews.h"

namespace rebus {

using namespace toolkit;

namespace {
constexpr int cardPitch = 153;
constexpr uint16_t hcContinue = 1005;
}  // namespace

void showPlayerStatistics(std::span<Player* const> players, int winner) {
    const int n = static_cast<int>(players.size());
    // Two players give a width of 319 and four give 625. Cards start at 3, 156, 309 and so on,
    // which leaves 4 between cards 149 wide.
    auto* dialog = new (std::nothrow)
        Dialog(Rect(1, 1, n * cardPitch + 13, 310), gameBackground, "Player Statistics", gameFrameColours);
    if (dialog == nullptr || theDesktop == nullptr) {
        delete dialog;
        return;
    }
    dialog->options |= opCentreX | opCentreY;
    // Stays off while the dialog runs, so that the statistics cannot be opened on top of
    // themselves; the last line turns it on again.
    if (theApplicationView != nullptr) theApplicationView->disableCommand(cmStats);
    const MenuBarPause pause;
    for (int i = 0; i < n; ++i) {
        const int x = 3 + cardPitch * i;
        if (i == winner)
            dialog->insert(new TextView(Rect(x, 4, PlayerView::width, 20), 1, gameBackground,
                                        std::string(1, centringMark) + "The Winner", 0));
        // A card that cannot be built is left out.
        auto* card = new (std::nothrow) PlayerView(Point(x, 25), players[static_cast<size_t>(i)]);
        if (card != nullptr && card->valid(0))
            dialog->insert(card);
        else
            destroy(card);
    }
    auto* ok = new Button(Rect(1, 225, 70, 32), gameBackground, "~O~k", cmOk, gameButtonColours, false, 0);
    ok->helpCtx = hcContinue;
    ok->options |= opCentreX;
    dialog->insert(ok);
    theDesktop->execView(dialog);
    destroy(dialog);
    if (theApplicationView != nullptr) theApplicationView->enableCommand(cmStats);
}

}  // namespace rebus
