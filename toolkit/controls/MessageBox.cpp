/*
 * Builds a modal dialog around a wrapped text, runs it and returns the command that ended it. The
 * order matters: the text is laid out first, because its line count sets the height of the dialog
 * and the place of the buttons. Colours come from the status line when there is one, and the
 * desktop is preferred to the application as host.
 */
#include "toolkit/controls/MessageBox.h"

#include <algorithm>
#include <array>

#include "toolkit/controls/Button.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/controls/StatusLine.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/ProgramViews.h"

namespace toolkit {

namespace {

// The program's status-line colours, for a box shown before there is one.
constexpr StatusColours fallbackColours = {15, 11, 15, 6};
constexpr uint16_t fallbackBackground = 10;

constexpr int textWidth = 300;
constexpr int textMaxHeight = 200;
constexpr int textMaxLines = 9;
constexpr int textMaxLength = 300;
constexpr int linePixels = 16;
constexpr int dialogWidth = 320;
constexpr int buttonWidth = 65;
constexpr int buttonHeight = 32;
// The width the buttons share out, and how far below the text they stand.
constexpr int buttonRow = 308;
constexpr int buttonGapBelowText = 18;
constexpr uint16_t buttonSpare = 12;

struct ButtonKind {
    uint16_t flag;
    const char* title;
    uint16_t command;
};
constexpr std::array<ButtonKind, 4> buttonKinds = {{
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOkButton, "~O~k", cmOk},
    {mfCancelButton, "~C~ancel", cmCancel},
}};

std::string_view titleFor(uint16_t flags, std::string_view own) {
    // Only the low three bits choose the title; the values without a case, 4 to 7, use the
    // caller's own.
    switch (flags & 0x0007) {
        case mfWarning:
            return "Warning";
        case mfError:
            return "Error";
        case mfInformation:
            return "Information";
        case mfConfirmation:
            return "Confirmation";
        default:
            return own;
    }
}

Group* modalHost() {
    if (theDesktop != nullptr) return theDesktop;
    return theApplication;
}

}  // namespace

uint16_t messageBox(std::string_view text, uint16_t flags, std::string_view title) {
    const StatusColours c = theStatusLine != nullptr ? theStatusLine->colours : fallbackColours;
    const uint16_t bg = theStatusLine != nullptr ? theStatusLine->colour : fallbackBackground;
    Group* host = modalHost();
    if (host == nullptr) return cmCancel;

    // Room for the whole text: a longer one than the usual buffer is shown
    // whole when it fits the lines, and refused like any that does not.
    const int length = std::max(textMaxLength, static_cast<int>(text.size()));
    auto* textArea = new BevelEditor(Rect(1, 1, textWidth, textMaxHeight), bg, {c[2], bg, c[2], 0, c[0], c[1]},
                                     textMaxLines, length, 2, '\x01', 0, 9);
    if (!textArea->setText(text)) {
        // The text area is not in a dialog yet, so it has to be destroyed by itself.
        destroy(textArea);
        return cmCancel;
    }
    // lastLine counts from 0: one line gives 16 * 1 + 5 = 21, and the full nine lines give 149.
    const int textHeight = linePixels * (textArea->lastLine + 1) + 5;
    textArea->setSize(textArea->extent.x, textHeight - 1);
    // Keeps the text from being selected, so that the focus goes to a button.
    textArea->options &= static_cast<uint16_t>(~opSelectable);
    textArea->options |= opCentreX;

    auto* dialog =
        new Dialog(Rect(1, 1, dialogWidth, textHeight + 99), bg, titleFor(flags, title), {c[0], c[1], c[2], bg, c[1]});
    dialog->options |= opCentreX | opCentreY;
    dialog->insert(textArea);

    int count = 0;
    for (const ButtonKind& k : buttonKinds) count += (flags & k.flag) != 0;
    // Equal gaps before, between and after the buttons. Two buttons give (308 - 130) / 3 = 59 and
    // stand at x = 59 and 183. With no button the divisor is still 1.
    const int gap = (buttonRow - buttonWidth * count) / (count + 1);
    int x = gap;
    for (const ButtonKind& k : buttonKinds) {
        if (!(flags & k.flag)) continue;
        // Placed at construction: a view without an owner cannot be moved.
        auto* b = new Button(Rect(x, textHeight + buttonGapBelowText, buttonWidth, buttonHeight), bg, k.title,
                             k.command, {c[0], c[1], c[2], c[3], c[1], c[1], buttonSpare}, false, 0);
        if (!b->valid(0)) {
            destroy(b);
            // x does not advance, so the next button takes this place; the gap still reckons with
            // the full count.
            continue;
        }
        dialog->insert(b);
        x += buttonWidth + gap;
    }

    // This stays the answer when the dialog is not valid and so is never run.
    uint16_t result = cmCancel;
    if (dialog->valid(0)) {
        // A button is selected before the dialog runs, so that keys have a target from the start.
        dialog->client->selectNext(true);
        result = host->execView(dialog);
    }
    destroy(dialog);
    return result;
}

}  // namespace toolkit
