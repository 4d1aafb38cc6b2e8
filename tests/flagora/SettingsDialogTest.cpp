/*
 * Drives the configuration dialog through its real template and dialog procedure on a simulated
 * machine, then checks the controls and the settings file. Input takes two routes: command() sends
 * a notification straight to the dialog, while key() and the mouse calls put events on the virtual
 * clock, to be consumed by run() or by a modal box's own loop. The settings file has to be in
 * place before open(), because the dialog's controls are filled from it on creation. Input meant
 * for a modal box has to be queued before the command that opens the box, since that command
 * returns after the box has closed.
 */
#include "tests/flagora/SaverFixture.h"

#include "flagora/Settings.h"
#include "platform/Machine.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/input/Mouse.h"
#include "platform/video/Video.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/DialogFont.h"
#include "platform/win/DialogFrame.h"
#include "platform/win/PasswordStore.h"

namespace flagora {
namespace {

using testing::SaverFixture;

class ConfigureDialog : public SaverFixture {
protected:
    void SetUp() override {
        SaverFixture::SetUp();
        hm_.machine().video().setSurfaceMode(640, 480);
        hm_.machine().mouse().reset();
    }
    // EXPECT is used because gtest's ASSERT macros need a function returning void. With a missing
    // template the failure is recorded and the caller gets null.
    win::Window* open() {
        const win::DialogTemplate* t = win::findDialog(resources(), "2003");
        EXPECT_NE(t, nullptr);
        return t != nullptr ? win::createDialog(*t, nullptr, SCREENSAVERCONFIGUREDIALOG) : nullptr;
    }
    // Goes to the dialog and not to the button, so no click is simulated: the dialog's own handler
    // has to flip a check box. The call is synchronous and returns after any message box the
    // handler shows has been closed.
    static void command(win::Window* d, int id) {
        win::sendMessage(d, win::WM_COMMAND, win::makeWParam(static_cast<unsigned>(id), win::BN_CLICKED), 0);
    }
    static int selection(win::Window* d, int id) {
        return static_cast<int>(win::sendDlgItemMessage(d, id, win::CB_GETCURSEL));
    }
    static std::string selectedText(win::Window* d, int id) {
        const win::Window* list = win::getDlgItem(d, id);
        const int s = selection(d, id);
        // CB_GETCURSEL gives a negative value when nothing is selected; that becomes an empty
        // string instead of an index.
        return s >= 0 ? list->items[static_cast<size_t>(s)] : std::string();
    }
    // Runs the dialog's loop until it ends or the virtual clock passes `untilUs`.
    void run(win::Window* d, uint64_t untilUs) {
        win::Msg msg;
        // isWindow comes first so that a destroyed dialog is not read for its ended flag. The
        // clock limit is what ends the loop in tests where the dialog stays open.
        while (win::isWindow(d) && !d->ended && hm_.host().nowUs() < untilUs) {
            if (win::peekMessage(msg)) {
                win::dispatchDialogMessage(d, msg);
            } else {
                // With no message waiting, idling lets virtual time move on to the next queued
                // input; without it the clock limit would not be reached.
                hm_.machine().idle();
            }
        }
    }
    // Queues a key without handling it. The time is absolute on the virtual clock, in
    // microseconds, not a delay from now. Keys that produce no character pass 0 as text, and
    // extended marks the separate arrow keys as opposed to those on the numeric pad.
    void key(uint8_t scan, uint8_t text, uint16_t mods, uint64_t atUs, bool extended = false) {
        hm_.host().typeKey(scan, text, mods, atUs, extended);
    }
};

struct StoredCase {
    const char* name;
    const char* ini;  // null: no file
    const char* speed;
    const char* images;
    // Expected state of the protection box, 0 or 1; the Set Password button must be enabled
    // exactly when it is 1.
    int checked;
};

class StoredSettings : public ConfigureDialog, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettings, ShowInTheDialog) {
    const StoredCase& c = GetParam();
    // Written before open(), as the dialog takes its values from the file when it is created.
    if (c.ini != nullptr) writeIni(c.ini);
    win::Window* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(selectedText(d, idSpeedList), c.speed);
    EXPECT_EQ(selectedText(d, idImagesList), c.images);
    EXPECT_EQ(win::getDlgItem(d, idSpeedList)->items.size(), 5u);
    EXPECT_EQ(win::getDlgItem(d, idImagesList)->items.size(), 7u);
    EXPECT_EQ(win::isDlgButtonChecked(d, idProtected), c.checked);
    EXPECT_EQ(win::getDlgItem(d, idSetPassword)->enabled(), c.checked == 1);
    EXPECT_FALSE(win::getDlgItem(d, idHelp)->visible());
}

// Speed and NumImages hold positions in their lists counted from 1, not the shown values:
// NumImages=7 means "20" and 3 means "5". A value out of range falls back to its default by
// itself, so Speed=0 gives "Fastest" (5) and NumImages=8 gives "5" (3). Protection counts as on
// for 1, while 2 and "yes" leave it off. Leading digits are enough for a number: "4 steps" reads
// as 4, "Fast".
INSTANTIATE_TEST_SUITE_P(
    Table, StoredSettings,
    ::testing::Values(
        StoredCase{"NoFile", nullptr, "Fastest", "5", 0},
        StoredCase{"SpeedZeroImagesEight", "[ScreenSaver.Flagora]\nSpeed=0\nNumImages=8\n", "Fastest", "5", 0},
        StoredCase{"SpeedNine", "[ScreenSaver.Flagora]\r\nSpeed=9\r\n", "Fastest", "5", 0},
        StoredCase{"AllValid", "[ScreenSaver.Flagora]\nPWProtected=1\nSpeed=1\nNumImages=7\n", "Slowest", "20", 1},
        StoredCase{"NamesIgnoreCase", "[screensaver.FLAGORA]\n  speed = 2 \nnumimages=1\n", "Slow", "1", 0},
        StoredCase{"OtherSectionOnly", "[ScreenSaver]\nSpeed=1\nPWProtected=1\n", "Fastest", "5", 0},
        StoredCase{"HugeAndNegative",
                   "[ScreenSaver.Flagora]\nSpeed=99999999999999999999\nNumImages=-3\nPWProtected=2\n", "Fastest", "5",
                   0},
        StoredCase{"NotNumbers", "[ScreenSaver.Flagora]\nSpeed=fast\nNumImages=\nPWProtected=yes\n", "Fastest", "5", 0},
        StoredCase{"Garbage", "\x01\xff[[[\n=\n]Speed=1\n\0\0\0[ScreenSaver.Flagora\nSpeed=1", "Fastest", "5", 0},
        StoredCase{"TrailingText", "[ScreenSaver.Flagora]\nSpeed=4 steps\n", "Fast", "5", 0}),
    [](const ::testing::TestParamInfo<StoredCase>& i) { return std::string(i.param.name); });

TEST_F(ConfigureDialog, OkWritesAllThreeKeysInOrderEvenUnchanged) {
    win::Window* d = open();
    command(d, win::IDOK);
    EXPECT_TRUE(d->ended);
    EXPECT_EQ(d->result, 1);
    // A newly created file gets CRLF line ends. Speed=5 and NumImages=3 are the defaults for
    // "Fastest" and "5" images, written out although nobody chose them.
    EXPECT_EQ(readIni(), "[ScreenSaver.Flagora]\r\nPWProtected=0\r\nSpeed=5\r\nNumImages=3\r\n");
}

// A key already present keeps its place, here NumImages ahead of Other. Missing keys go in after
// the section's last entry and before the blank line, so that they do not end up under [Last].
TEST_F(ConfigureDialog, OkKeepsTheRestOfTheFile) {
    writeIni("; settings\n[Desktop]\nPattern=1\n\n[ScreenSaver.Flagora]\nNumImages=6\nOther=x\n\n[Last]\nA=1\n");
    win::Window* d = open();
    command(d, win::IDOK);
    // Its own line endings too.
    EXPECT_EQ(readIni(),
              "; settings\n[Desktop]\nPattern=1\n\n[ScreenSaver.Flagora]\nNumImages=6\nOther=x\n"
              "PWProtected=0\nSpeed=5\n\n[Last]\nA=1\n");
}

TEST_F(ConfigureDialog, OkWritesTheFileOnceAndWhole) {
    writeIni("[ScreenSaver.Flagora]\nSpeed=2\n");
    win::Window* d = open();
    // A full disk at the first write: nothing of the three is written.
    hm_.machine().dos().injectFault(platform::DosCall::write, 1, {ENOSPC, 1});
    // Queued ahead of the command: the error report waits inside command(), and a key added
    // afterwards would come too late to close it.
    key(0x1C, 13, 0, 1000000);  // closes the report
    command(d, win::IDOK);
    // The failed save leaves the dialog and its choices alive, which lets the second OK below use
    // the same window.
    EXPECT_FALSE(d->ended);
    EXPECT_EQ(readIni(), "[ScreenSaver.Flagora]\nSpeed=2\n");
    // A fault aimed at a second write is never met: one OK is one write.
    hm_.machine().dos().injectFault(platform::DosCall::write, 2, {ENOSPC, 1});
    command(d, win::IDOK);
    EXPECT_TRUE(d->ended);
    // Speed stays on its line with the loaded value 2; the two keys the file lacked follow with
    // their defaults.
    EXPECT_EQ(readIni(), "[ScreenSaver.Flagora]\nSpeed=2\nPWProtected=0\nNumImages=3\n");
}

// The box and the Set Password button change at once on screen, but the file is compared byte for
// byte with its earlier text, so even a rewrite with the same values in another layout would show.
TEST_F(ConfigureDialog, CancelWritesNothingAfterToggling) {
    const std::string before = "[ScreenSaver.Flagora]\nPWProtected=0\nSpeed=2\n";
    writeIni(before);
    win::Window* d = open();
    command(d, idProtected);
    EXPECT_EQ(win::isDlgButtonChecked(d, idProtected), 1);
    EXPECT_TRUE(win::getDlgItem(d, idSetPassword)->enabled());
    command(d, win::IDCANCEL);
    EXPECT_TRUE(d->ended);
    EXPECT_EQ(d->result, 0);
    EXPECT_EQ(readIni(), before);
}

// Cancel must not create a file holding defaults either.
TEST_F(ConfigureDialog, CancelLeavesAMissingFileMissing) {
    win::Window* d = open();
    command(d, idProtected);
    command(d, win::IDCANCEL);
    EXPECT_FALSE(iniExists());
}

// The opposite direction: a stored 1 loads as checked, and OK has to replace it with 0 instead of
// dropping the key.
TEST_F(ConfigureDialog, ClearingTheBoxDisablesSetPassword) {
    writeIni("[ScreenSaver.Flagora]\nPWProtected=1\n");
    win::Window* d = open();
    EXPECT_TRUE(win::getDlgItem(d, idSetPassword)->enabled());
    command(d, idProtected);
    EXPECT_EQ(win::isDlgButtonChecked(d, idProtected), 0);
    EXPECT_FALSE(win::getDlgItem(d, idSetPassword)->enabled());
    command(d, win::IDOK);
    EXPECT_NE(readIni().find("PWProtected=0"), std::string::npos);
}

TEST_F(ConfigureDialog, KeyboardChoosesAndSaves) {
    writeIni("[ScreenSaver.Flagora]\nSpeed=3\n");
    win::Window* d = open();
    ASSERT_TRUE(win::scrnsave::storePassword("pw"));  // protection needs one
    // The focus starts in the speed list.
    key(0x50, 0, 0, 100000, true);           // Down: "Fast"
    // On a check box the mnemonic toggles as well as moving the focus, so protection is on after
    // this key.
    key(0x19, 0, host::modLeftAlt, 200000);  // Alt+P: the check box
    // Arrow keys act on the list that has the focus, so the focus must move here before the next
    // Down.
    key(0x31, 0, host::modLeftAlt, 300000);  // Alt+N: the image list
    key(0x50, 0, 0, 400000, true);           // Down: "8"
    key(0x50, 0, 0, 500000, true);           // Down: "10"
    key(0x48, 0, 0, 600000, true);           // Up: "8"
    key(0x1C, 13, 0, 700000);                // Enter: OK
    run(d, 5000000);
    ASSERT_TRUE(d->ended);
    EXPECT_EQ(d->result, 1);
    const std::string saved = readIni();
    // The comparison stops at a [ScreenSaver] section, which keeps the stored password out of it.
    // Speed went from 3 to 4 by one Down; the images went 3, 4, 5 and back to 4, which is "8".
    EXPECT_EQ(saved.substr(0, saved.find("[ScreenSaver]")),
              "[ScreenSaver.Flagora]\nSpeed=4\nPWProtected=1\nNumImages=4\n\n");
}

TEST_F(ConfigureDialog, EscapeCancels) {
    win::Window* d = open();
    // Turns protection on first, so that Escape has a change to throw away.
    key(0x19, 0, host::modLeftAlt, 100000);
    key(0x01, 27, 0, 200000);
    run(d, 5000000);
    ASSERT_TRUE(d->ended);
    EXPECT_EQ(d->result, 0);
    EXPECT_FALSE(iniExists());
}

TEST_F(ConfigureDialog, TabMovesAndSpaceToggles) {
    win::Window* d = open();
    // Speed list, image list, check box.
    key(0x0F, 9, 0, 100000);
    key(0x0F, 9, 0, 200000);
    key(0x39, ' ', 0, 300000);
    // Nothing here ends the dialog, so the loop runs until the clock limit, well after the last
    // key.
    run(d, 400000);
    EXPECT_EQ(win::focusWindow(), win::getDlgItem(d, idProtected));
    EXPECT_EQ(win::isDlgButtonChecked(d, idProtected), 1);
    EXPECT_TRUE(win::getDlgItem(d, idSetPassword)->enabled());
}

TEST_F(ConfigureDialog, MouseOpensAListPicksAnItemAndPressesOk) {
    win::Window* d = open();
    win::Window* list = win::getDlgItem(d, idSpeedList);
    const win::Rect field = list->rect;
    // Four pixels in from the right edge lies on the drop arrow of the closed field.
    hm_.host().mouseMove(field.right - 4, field.top + 4, 100000);
    hm_.host().mouseDown(0, field.right - 4, field.top + 4, 110000);
    hm_.host().mouseUp(0, field.right - 4, field.top + 4, 120000);
    run(d, 150000);
    ASSERT_TRUE(list->dropped);
    const win::Rect open = win::droppedListRect(list);
    // The border takes one pixel at the top and one at the bottom; the rest is shared by the five
    // speeds. With entries 16 pixels high, slowY is top + 1 + 16 + 8, the middle of the second
    // entry.
    const int itemH = (open.height() - 2) / 5;
    const int slowY = open.top + 1 + itemH + itemH / 2;  // the second entry
    hm_.host().mouseMove(open.left + 10, slowY, 200000);
    hm_.host().mouseDown(0, open.left + 10, slowY, 210000);
    hm_.host().mouseUp(0, open.left + 10, slowY, 220000);
    run(d, 250000);
    EXPECT_FALSE(list->dropped);
    EXPECT_EQ(selectedText(d, idSpeedList), "Slow");
    // A press that leaves the button before release does nothing.
    const win::Rect ok = win::getDlgItem(d, win::IDOK)->rect;
    // The button fires when both press and release fall inside it. The release 30 pixels beyond
    // the right edge must leave the dialog open, and the same press released in place must then
    // end it.
    hm_.host().mouseMove(ok.left + 5, ok.top + 5, 300000);
    hm_.host().mouseDown(0, ok.left + 5, ok.top + 5, 310000);
    hm_.host().mouseMove(ok.right + 30, ok.top + 5, 320000);
    hm_.host().mouseUp(0, ok.right + 30, ok.top + 5, 330000);
    run(d, 350000);
    EXPECT_FALSE(d->ended);
    hm_.host().mouseMove(ok.left + 5, ok.top + 5, 400000);
    hm_.host().mouseDown(0, ok.left + 5, ok.top + 5, 410000);
    hm_.host().mouseUp(0, ok.left + 5, ok.top + 5, 420000);
    run(d, 1000000);
    ASSERT_TRUE(d->ended);
    // "Slow" is the second speed, stored as 2.
    EXPECT_NE(readIni().find("Speed=2"), std::string::npos);
}

TEST_F(ConfigureDialog, UnwritableFileIsReportedAndTheDialogStays) {
    // A file where the profile's folder should be: nothing can be written.
    const std::string blocker = (dir_ / "blocker").string();
    { std::ofstream(blocker) << "x"; }
    // A regular file cannot serve as a directory, so creating control.ini beneath it fails.
    const std::string path = blocker + "/control.ini";
    // Set before open(), so that loading and saving both use the blocked path.
    setenv("FLAGORA_INI", path.c_str(), 1);
    win::Window* d = open();
    key(0x1C, 13, 0, 2000000);  // closes the report
    command(d, win::IDOK);
    // The clock moves only while something waits for input. Having reached the time of the queued
    // Enter shows that a message box was open until then.
    EXPECT_GE(hm_.host().nowUs(), 2000000u) << "a message waited for the user";
    EXPECT_FALSE(d->ended) << "the choices stay on screen";
    EXPECT_TRUE(win::isWindow(d));
    // Closing the report must hand activation back to the dialog.
    EXPECT_EQ(win::activeWindow(), d);
}

TEST_F(ConfigureDialog, TheSameMnemonicAgainMovesToTheNextControlThatHasIt) {
    writeIni("[ScreenSaver.Flagora]\nPWProtected=1\n");  // "&Set Password..." enabled
    win::Window* d = open();
    win::Window* speed = win::getDlgItem(d, idSpeedList);
    win::Window* setPassword = win::getDlgItem(d, idSetPassword);
    // Starting from OK, the search for the letter has to wrap round before it meets the speed
    // list.
    win::setFocus(win::getDlgItem(d, win::IDOK));
    std::vector<win::Window*> seen;
    for (int i = 0; i < 3; ++i) {
        key(0x1F, 0, host::modLeftAlt, 100000 * (i + 1));  // Alt+S
        // Stops 50 ms after the key, before the next one is queued, so the focus is read once per
        // press.
        run(d, 100000 * (i + 1) + 50000);
        seen.push_back(win::focusWindow());
    }
    // Two enabled controls share the letter S, so the focus just moves between them. Pressing the
    // button instead would open the password dialog.
    EXPECT_EQ(seen, (std::vector<win::Window*>{speed, setPassword, speed}));
    EXPECT_EQ(win::activeWindow(), d) << "the button was not pressed";
}

TEST_F(ConfigureDialog, AListWithTheFocusTakesTypedLetters) {
    win::Window* d = open();
    ASSERT_EQ(win::focusWindow(), win::getDlgItem(d, idSpeedList));
    std::vector<std::string> seen;
    uint64_t t = 100000;
    for (const char c : std::string("ffssa")) {
        // The scan code is the same for every letter; the character alone decides the match.
        key(0x21, static_cast<uint8_t>(c), 0, t);
        run(d, t + 50000);
        t += 100000;
        seen.push_back(selectedText(d, idSpeedList));
    }
    // From "Fastest": the next entry with the letter each time, round to the first.
    EXPECT_EQ(seen, (std::vector<std::string>{"Fast", "Fastest", "Slowest", "Slow", "Slow"}));
    EXPECT_EQ(win::activeWindow(), d) << "'a' stayed with the list: no about box";
    EXPECT_FALSE(d->ended);
}

TEST_F(ConfigureDialog, ADroppedListIsAsTallAsItsTemplateAndScrolls) {
    win::Window* d = open();
    win::Window* list = win::getDlgItem(d, idImagesList);
    win::setFocus(list);
    key(0x3E, 0, 0, 100000);  // F4 drops it
    run(d, 150000);
    ASSERT_TRUE(list->dropped);
    const win::Rect open = win::droppedListRect(list);
    EXPECT_LE(open.bottom, list->rect.bottom) << "within the template's height";
    const int rows = win::droppedRows(list);
    // Fatal on failure, because the scroll checks below need at least one entry out of view.
    ASSERT_LT(rows, 7) << "seven entries do not fit: the list scrolls";
    EXPECT_FALSE(win::droppedScrollRect(list).empty());
    EXPECT_EQ(list->topIndex, 0);
    // The default "5" is the third of seven entries, so four presses reach "20"; the other two
    // must stay there without wrapping.
    for (int i = 0; i < 6; ++i) key(0x50, 0, 0, 200000 + i * 10000, true);  // Down to "20"
    run(d, 300000);
    EXPECT_EQ(selectedText(d, idImagesList), "20");
    // With 4 visible rows, for instance, the first one shown would be index 3, which puts index 6,
    // the last entry, on the bottom row.
    EXPECT_EQ(list->topIndex, 7 - rows) << "the selection stays in view";
    hm_.host().wheel(3, 310000);  // away from the user: up
    run(d, 350000);
    EXPECT_EQ(list->topIndex, 0);
    EXPECT_EQ(selectedText(d, idImagesList), "20") << "scrolling does not choose";
    EXPECT_TRUE(list->dropped);
}

// The system menu (Alt+Space) and the caption, as on the old desktop.
struct SystemMenuCase {
    const char* name;
    // Each key is sent 50 ms after the one before, starting once the menu is open.
    std::vector<std::pair<uint8_t, uint8_t>> keys;  // after Alt+Space: scan, character
    bool ended;                                     // the dialog ended, as Cancel
    int movedX;                                     // how far it moved right
};

class SystemMenu : public ConfigureDialog, public ::testing::WithParamInterface<SystemMenuCase> {};

TEST_P(SystemMenu, ClosesAsCancelOrMoves) {
    const SystemMenuCase& c = GetParam();
    win::Window* d = open();
    command(d, idProtected);  // a change Cancel must not save
    const win::Rect before = d->rect;
    const win::Rect okBefore = win::getDlgItem(d, win::IDOK)->rect;
    key(0x39, ' ', host::modLeftAlt, 100000);
    uint64_t t = 200000;
    for (const auto& [scan, ch] : c.keys) {
        // These scan codes are Up, Down, Left and Right; they are sent as extended keys, because
        // the plain codes belong to the numeric pad.
        const bool grey = scan == 0x48 || scan == 0x50 || scan == 0x4B || scan == 0x4D;
        key(scan, ch, 0, t, grey);
        t += 50000;
    }
    // The limit lies beyond the last key, which leaves time for the cases that keep the dialog
    // open.
    run(d, t + 100000);
    EXPECT_EQ(d->ended, c.ended);
    if (c.ended) {
        EXPECT_EQ(d->result, 0);
    }
    EXPECT_FALSE(iniExists());
    EXPECT_EQ(d->rect.left - before.left, c.movedX);
    EXPECT_EQ(win::getDlgItem(d, win::IDOK)->rect.left - okBefore.left, c.movedX) << "the controls move with it";
    // The dialog itself is the one window left, even when it has ended.
    EXPECT_EQ(win::topLevelWindows().size(), 1u) << "the menu is gone";
}

// Close is the second entry, so one Down and Enter reach it from the first entry, which is
// selected when the keyboard opens the menu. Escape in the menu closes just the menu. In a move,
// an arrow shifts the dialog by 8 pixels, so two Rights give 16; Enter keeps the new place and
// Escape restores the old one.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemMenu,
    ::testing::Values(SystemMenuCase{"CloseByLetter", {{0x2E, 'c'}}, true, 0},
                      SystemMenuCase{"CloseByArrowAndEnter", {{0x50, 0}, {0x1C, 13}}, true, 0},
                      SystemMenuCase{"EscLeavesIt", {{0x01, 27}}, false, 0},
                      SystemMenuCase{"MoveByArrows", {{0x32, 'm'}, {0x4D, 0}, {0x4D, 0}, {0x1C, 13}}, false, 16},
                      SystemMenuCase{"MoveThenEscPutsItBack", {{0x32, 'm'}, {0x4D, 0}, {0x01, 27}}, false, 0}),
    [](const ::testing::TestParamInfo<SystemMenuCase>& i) { return std::string(i.param.name); });

TEST_F(ConfigureDialog, TheCaptionDragsTheDialogAndItsBoxOpensTheMenu) {
    win::Window* d = open();
    const win::Rect caption = win::captionRect(*d);
    ASSERT_FALSE(caption.empty());
    const win::Rect before = d->rect;
    // Sixty pixels in, the press misses the menu box and grabs the caption itself.
    const int gx = caption.left + 60, gy = caption.top + 3;
    hm_.host().mouseMove(gx, gy, 100000);
    hm_.host().mouseDown(0, gx, gy, 110000);
    // Two moves in one drag check that the offset is taken from the press point: the result must
    // be 40 and 25, not the sum of both moves.
    hm_.host().mouseMove(gx + 30, gy + 20, 120000);
    hm_.host().mouseMove(gx + 40, gy + 25, 130000);
    hm_.host().mouseUp(0, gx + 40, gy + 25, 140000);
    run(d, 200000);
    EXPECT_EQ(d->rect.left - before.left, 40);
    EXPECT_EQ(d->rect.top - before.top, 25);
    // A click on the box opens the menu under it; a click on its Close
    // (the second entry) closes as Cancel.
    const win::Rect box = win::systemMenuBoxRect(*d);
    // An entry is the font height plus 4, below a 2-pixel border. With a font 16 pixels high,
    // closeY is box.bottom + 2 + 20 + 10, the middle of the second entry. The box was measured
    // after the drag, since the dialog has moved.
    const int entry = win::fontOf(d).height() + 4;
    const int closeY = box.bottom + 2 + entry + entry / 2;
    hm_.host().mouseMove(box.left + 2, box.top + 2, 300000);
    hm_.host().mouseDown(0, box.left + 2, box.top + 2, 310000);
    hm_.host().mouseUp(0, box.left + 2, box.top + 2, 320000);
    hm_.host().mouseMove(box.left + 10, closeY, 400000);
    hm_.host().mouseDown(0, box.left + 10, closeY, 410000);
    hm_.host().mouseUp(0, box.left + 10, closeY, 420000);
    run(d, 500000);
    EXPECT_TRUE(d->ended);
    EXPECT_EQ(d->result, 0);
    EXPECT_GE(hm_.host().nowUs(), 420000u) << "closed by the menu's entry, not before";
    EXPECT_EQ(win::topLevelWindows().size(), 1u);
}

TEST_F(ConfigureDialog, ProtectionWithoutAPasswordIsRefused) {
    win::Window* d = open();
    command(d, idProtected);
    // Has to be waiting before OK is sent, as the refusal is a modal message.
    key(0x1C, 13, 0, 2000000);  // closes the message
    command(d, win::IDOK);
    EXPECT_GE(hm_.host().nowUs(), 2000000u) << "a message waited for the user";
    EXPECT_FALSE(d->ended);
    EXPECT_FALSE(iniExists());
    // With a password set the same OK saves.
    ASSERT_TRUE(win::scrnsave::storePassword("pw"));
    // The box is still checked after the refusal, so it is not toggled again here.
    command(d, win::IDOK);
    EXPECT_TRUE(d->ended);
    EXPECT_NE(readIni().find("PWProtected=1"), std::string::npos);
}

// An empty new password takes the password away; protection goes with it
// at once, so a Cancel afterwards cannot leave it on with nothing to ask.
TEST_F(ConfigureDialog, TakingThePasswordAwayTurnsProtectionOff) {
    writeIni("[ScreenSaver.Flagora]\r\nPWProtected=1\r\nSpeed=3\r\n");
    win::Window* d = open();  // the dialog reads the library's texts
    ASSERT_TRUE(win::scrnsave::storePassword("pw"));
    ASSERT_EQ(win::isDlgButtonChecked(d, idProtected), 1u);
    // These keys are for the change-password dialog that the command below opens: "pw" fills the
    // old password, and Enter accepts while the new fields are still empty.
    key(0x19, 'p', 0, 100000);
    key(0x11, 'w', 0, 110000);
    key(0x1C, 13, 0, 300000);  // OK with both new fields empty
    command(d, idSetPassword);
    EXPECT_GE(hm_.host().nowUs(), 300000u) << "the change-password dialog waited for its OK";
    EXPECT_FALSE(win::scrnsave::hasPassword());
    EXPECT_EQ(win::isDlgButtonChecked(d, idProtected), 0u);
    EXPECT_FALSE(win::getDlgItem(d, idSetPassword)->enabled());
    command(d, win::IDCANCEL);
    EXPECT_TRUE(d->ended);
    // The file already holds 0 although the dialog was cancelled: removing the password saved the
    // change itself, and left Speed as it was.
    EXPECT_NE(readIni().find("PWProtected=0\r\n"), std::string::npos) << readIni();
    EXPECT_NE(readIni().find("Speed=3"), std::string::npos) << readIni();
}

TEST_F(ConfigureDialog, AboutBoxTogglesItsRevisionTextAndRemembersIt) {
    win::Window* d = open();
    // The starting state is read, not assumed, and later checks compare against it.
    const bool before = revisionShown();
    // Alt+A opens the about box; Alt+V shows the revision; Enter closes.
    key(0x1E, 0, host::modLeftAlt, 100000);
    key(0x2F, 0, host::modLeftAlt, 200000);
    key(0x1C, 13, 0, 300000);
    // The about box runs its own loop inside the handling of Alt+A, so the later two keys go to it
    // and not to the configuration dialog.
    run(d, 400000);
    EXPECT_EQ(revisionShown(), !before);
    EXPECT_FALSE(d->ended);
    EXPECT_EQ(win::activeWindow(), d) << "the about box has closed";
    // Open again: the text shows as left; a click on the icon area hides it.
    win::Window* about = win::createDialog(*win::findDialog(resources(), "AboutBox"), d, aboutProc);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(win::getDlgItem(about, idRevisionText)->visible(), !before);
    const win::Rect icon = win::getDlgItem(about, idRevisionButton)->rect;
    hm_.host().mouseMove(icon.left + 3, icon.top + 3, 600000);
    hm_.host().mouseDown(0, icon.left + 3, icon.top + 3, 610000);
    hm_.host().mouseUp(0, icon.left + 3, icon.top + 3, 620000);
    // Escape closes the box but must not undo the click: the text's state is kept as soon as it
    // changes.
    key(0x01, 27, 0, 700000);
    run(about, 800000);
    EXPECT_TRUE(about->ended);
    EXPECT_EQ(win::getDlgItem(about, idRevisionText)->visible(), before);
    // The second toggle brings the remembered state back to where the test found it.
    EXPECT_EQ(revisionShown(), before);
}

}  // namespace
}  // namespace flagora
