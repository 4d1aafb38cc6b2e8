/*
 * Builds the toolkit's help window, about box and file dialog with the game's colours and texts.
 * The first two are run on the desktop with execView and destroyed before the call returns, and
 * nothing happens when there is no desktop. The file dialog is only built, then handed to the
 * caller.
 */
#include "rebus/GameDialogs.h"

#include <algorithm>
#include <new>

#include "rebus/AboutArt.h"
#include "rebus/GameLook.h"
#include "rebus/GameTexts.h"
#include "rebus/ProductTexts.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/dialogs/AboutBox.h"
#include "toolkit/dialogs/FileDialog.h"
#include "toolkit/dialogs/Helpwindow.h"

namespace rebus {

using namespace toolkit;

namespace {

constexpr ScrollBarColours scrollBarColours = {15, 11, 15, 11, 0, 15};
constexpr TextScrollerColours textScrollerColours = {15, 11, 13, 0, 1};

// Inside rebus the plain name AboutPicture means the game's own type and hides the toolkit's, so
// both are written out in full.
toolkit::AboutPicture picture(const rebus::AboutPicture& art) {
    return toolkit::AboutPicture{art.runs, art.runCount, art.width, art.height};
}

}  // namespace

void showText(std::span<const std::string> lines, std::string_view title) {
    if (theDesktop == nullptr) return;
    const int n = static_cast<int>(lines.size());
    size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    // The desktop's extent, narrowed to the text and shortened when it is short.
    int width = 639;
    int height = 419;
    // A longest line of 58 characters gives 8 * 60 + 30 = 510. When the lines hold no characters
    // the width stays 639.
    if (longest > 0) width = 8 * (static_cast<int>(longest) + 2) + 30;
    // 19 lines give 16 * 23 + 35 = 403; from 20 lines on the sum is 419 or more and the height
    // stays at 419.
    if (16 * (n + 4) + 35 < 419) height = 16 * (n + 4) + 35;
    auto* window = new (std::nothrow) Helpwindow(Rect(0, 0, width, height), gameBackground, title, gameFrameColours,
                                                 lines, gameButtonColours, scrollBarColours, textScrollerColours, 3, 0);
    if (window == nullptr) return;
    theDesktop->execView(window);
    destroy(window);
}

void showAboutBox() {
    if (theDesktop == nullptr) return;
    auto* box = new (std::nothrow) AboutBox(productName, aboutAuthorCredit, artworkCredit, makerText(), warrantyText(),
                                            productVersion, productRevision, picture(aboutTitle), picture(aboutLogo));
    if (box == nullptr) return;
    // A box that reports itself invalid is not run, but it is still destroyed below.
    if (box->valid(0)) theDesktop->execView(box);
    destroy(box);
}

FileDialog* makeRebusFileDialog(const std::string& directory, bool beep) {
    FileDialogColours colours;
    colours.frame = gameFrameColours;
    colours.radioButtons = {1, 15, 11, 14, 11, 0, 1, 10, 10, 15};
    colours.lists = {15, 11, 13, 15};
    colours.buttons = gameButtonColours;
    colours.editors = gameEditorColours;
    colours.scrollBars = scrollBarColours;
    auto* dialog = new (std::nothrow) FileDialog(gameBackground, "Select a Vuror", colours, {"*.RBS"}, directory,
                                                 FileDialog::openMode, false, beep, "", false, true);
    // Destroying an invalid dialog here leaves the caller one failure to test for, null; any other
    // result is the caller's to run and destroy.
    if (dialog != nullptr && !dialog->valid(0)) {
        destroy(dialog);
        return nullptr;
    }
    return dialog;
}

}  // namespace rebus
