/*
 * Builds a dialog of check boxes and radio buttons, runs it and turns the values left in the items
 * into a one-line summary for the caller. While it is open, the application passes the command of
 * each broadcast it hears to noteItemBroadcast, which looks up the item's title and writes it into
 * the dialog's text line. The two functions share the pointer to that line, which is set only
 * while the dialog exists, so an item's broadcast at another time is recognised but not shown.
 * Titles and commands are tied by position: a command is its group's first number plus the item's
 * array index.
 */
#include "examples/gallery/ChoicesDialog.h"

#include <array>
#include <string>

#include "examples/gallery/GalleryColours.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/ControlGroup.h"
#include "toolkit/controls/ControlItem.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/ProgramViews.h"

namespace gallery {

using namespace toolkit;

namespace {

using namespace colours;

// On the grey: black titles with red hot letters; focused, the item's
// strip turns paper and its mark blue.
constexpr ControlItemColours itemColours = {paper, white, shadow, white, blue, ink, red, shadow, ink, red};

constexpr std::array<const char*, 4> players = {"~A~nna", "~B~ert", "~C~arla", "~D~ave"};
constexpr std::array<const char*, 4> levels = {"~E~asy", "~N~ormal", "~H~ard", "~I~mpossible"};

// The dialog's line of what was heard, while it runs.
TextView* heard = nullptr;

// Drops the tildes around the hot letter, so "~C~arla" becomes "Carla".
std::string titleText(const char* title) {
    std::string out;
    for (const char* p = title; *p != '\0'; ++p)
        if (*p != '~') out += *p;
    return out;
}

}  // namespace

// Each range is checked before its array is indexed: 1162 gives players[2], Carla, while 1164 lies
// past the four players and below the levels and returns false.
bool noteItemBroadcast(uint16_t command) {
    std::string what;
    if (command >= cmPlayerFirst && command < cmPlayerFirst + players.size())
        what = titleText(players[command - cmPlayerFirst]);
    else if (command >= cmLevelFirst && command < cmLevelFirst + levels.size())
        what = titleText(levels[command - cmLevelFirst]);
    else if (command == cmSoundBox)
        what = "Sound";
    else
        return false;
    if (heard != nullptr) {
        heard->setText("\x03Heard: " + what + " (command " + std::to_string(command) + ")");
        heard->drawView();
    }
    return true;
}

// Does nothing without a desktop, as that is what runs the dialog; `answer` then keeps its old
// text.
void runChoicesDialog(TextView* answer) {
    if (theDesktop == nullptr) return;
    auto* d = new Dialog(Rect(0, 0, 380, 300), grey, "Choices", frameColours);
    d->options |= opCentreX | opCentreY;
    d->winFlags = wfMove | wfClose;

    auto* who = new ControlGoup(Rect(8, 6, 170, 120), grey, white, shadow, ink, "Players", 0);
    std::array<CheckBox*, 4> boxes{};
    for (size_t i = 0; i < players.size(); ++i) {
        boxes[i] = new CheckBox(Rect(8, 26 + 22 * static_cast<int>(i), 150, 20), grey, itemColours, players[i],
                                static_cast<uint16_t>(cmPlayerFirst + i), 0, 0);
        who->insert(boxes[i]);
    }
    boxes[0]->press(false);  // preset, without a broadcast
    d->insert(who);

    auto* level = new ControlGoup(Rect(186, 6, 170, 120), grey, white, shadow, ink, "Level", 0);
    std::array<RadioButton*, 4> radios{};
    for (size_t i = 0; i < levels.size(); ++i) {
        radios[i] = new RadioButton(Rect(8, 26 + 22 * static_cast<int>(i), 150, 20), grey, itemColours, levels[i],
                                    static_cast<uint16_t>(cmLevelFirst + i), 0, 0);
        level->insert(radios[i]);
    }
    d->insert(level);

    auto* plain = new PlainControlGroup(Rect(8, 132, 348, 24), grey);
    auto* sound = new CheckBox(Rect(0, 2, 200, 20), grey, itemColours, "~S~ound on", cmSoundBox, 0, 0);
    plain->insert(sound);
    d->insert(plain);

    heard = new TextView(Rect(8, 162, 348, 20), ink, grey, "\x03Nothing heard yet", 0);
    d->insert(heard);
    d->insert(new Button(Rect(80, 196, 90, 32), grey, "O~K~", cmOk, buttonColours, true, 0));
    d->insert(new Button(Rect(190, 196, 90, 32), grey, "Cancel", cmCancel, buttonColours, false, 0));
    // Items learn of disabled commands by broadcast: tell those made while
    // theirs was already disabled (Impossible's always is).
    for (uint16_t command = cmLevelFirst; command < cmLevelFirst + levels.size(); ++command)
        if (!d->commandEnabled(command)) message(d, evBroadcast, cmCommandDisabled, infoNumber(command));
    who->select();
    boxes[0]->select();

    const uint16_t end = theDesktop->execView(d);
    std::string summary;
    if (end == cmOk) {
        // Joins the ticked names with commas. "nobody" is filled in before the level and sound are
        // added, so Hard with no player reads "nobody; Hard".
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]->value) summary += (summary.empty() ? "" : ", ") + titleText(players[i]);
        if (summary.empty()) summary = "nobody";
        for (size_t i = 0; i < radios.size(); ++i)
            if (radios[i]->value) summary += "; " + titleText(levels[i]);
        if (sound->value) summary += "; sound";
    } else {
        summary = "cancelled";
    }
    // The line is a view inside the dialog, so the pointer is cleared before the dialog is
    // destroyed. The item values were read above for the same reason.
    heard = nullptr;
    destroy(d);
    if (answer != nullptr) {
        answer->setText(
            "\x03"
            "Choices: " +
            summary);
        answer->drawView();
    }
}

}  // namespace gallery
