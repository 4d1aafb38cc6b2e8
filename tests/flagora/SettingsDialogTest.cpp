#include "tests/flagora/SaverFixture.h"

#include "flagora/Settings.h"
#include "platform/Machine.h"
#include "platform/input/Mouse.h"
#include "platform/video/Video.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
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
    win::Window* open() {
        const win::DialogTemplate* t = win::findDialog(resources(), "2003");
        EXPECT_NE(t, nullptr);
        return t != nullptr ? win::createDialog(*t, nullptr, SCREENSAVERCONFIGUREDIALOG) : nullptr;
    }
    static void command(win::Window* d, int id) {
        win::sendMessage(d, win::WM_COMMAND, win::makeWParam(static_cast<unsigned>(id), win::BN_CLICKED), 0);
    }
    static int selection(win::Window* d, int id) {
        return static_cast<int>(win::sendDlgItemMessage(d, id, win::CB_GETCURSEL));
    }
    static std::string selectedText(win::Window* d, int id) {
        const win::Window* list = win::getDlgItem(d, id);
        const int s = selection(d, id);
        return s >= 0 ? list->items[static_cast<size_t>(s)] : std::string();
    }
    // Runs the dialog's loop until it ends or the virtual clock passes `untilUs`.
    void run(win::Window* d, uint64_t untilUs) {
        win::Msg msg;
        while (win::isWindow(d) && !d->ended && hm_.host().nowUs() < untilUs) {
            if (win::peekMessage(msg)) {
                win::dispatchDialogMessage(d, msg);
            } else {
                hm_.machine().idle();
            }
        }
    }
    void key(uint8_t scan, uint8_t text, uint16_t mods, uint64_t atUs, bool extended = false) {
        hm_.host().typeKey(scan, text, mods, atUs, extended);
    }
};

struct StoredCase {
    const char* name;
    const char* ini;   // null: no file
    const char* speed;
    const char* images;
    int checked;
};

class StoredSettings : public ConfigureDialog, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettings, ShowInTheDialog) {
    const StoredCase& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(
    Table, StoredSettings,
    ::testing::Values(
        StoredCase{"NoFile", nullptr, "Fastest", "5", 0},
        StoredCase{"SpeedZeroImagesEight", "[ScreenSaver.Flagora]\nSpeed=0\nNumImages=8\n", "Fastest", "5", 0},
        StoredCase{"SpeedNine", "[ScreenSaver.Flagora]\r\nSpeed=9\r\n", "Fastest", "5", 0},
        StoredCase{"AllValid", "[ScreenSaver.Flagora]\nPWProtected=1\nSpeed=1\nNumImages=7\n", "Slowest", "20", 1},
        StoredCase{"NamesIgnoreCase", "[screensaver.FLAGORA]\n  speed = 2 \nnumimages=1\n", "Slow", "1", 0},
        StoredCase{"OtherSectionOnly", "[ScreenSaver]\nSpeed=1\nPWProtected=1\n", "Fastest", "5", 0},
        StoredCase{"HugeAndNegative", "[ScreenSaver.Flagora]\nSpeed=99999999999999999999\nNumImages=-3\nPWProtected=2\n",
                   "Fastest", "5", 0},
        StoredCase{"NotNumbers", "[ScreenSaver.Flagora]\nSpeed=fast\nNumImages=\nPWProtected=yes\n", "Fastest", "5", 0},
        StoredCase{"Garbage", "\x01\xff[[[\n=\n]Speed=1\n\0\0\0[ScreenSaver.Flagora\nSpeed=1", "Fastest", "5", 0},
        StoredCase{"TrailingText", "[ScreenSaver.Flagora]\nSpeed=4 steps\n", "Fast", "5", 0}),
    [](const ::testing::TestParamInfo<StoredCase>& i) { return std::string(i.param.name); });

TEST_F(ConfigureDialog, OkWritesAllThreeKeysInOrderEvenUnchanged) {
    win::Window* d = open();
    command(d, win::IDOK);
    EXPECT_TRUE(d->ended);
    EXPECT_EQ(d->result, 1);
    EXPECT_EQ(readIni(), "[ScreenSaver.Flagora]\r\nPWProtected=0\r\nSpeed=5\r\nNumImages=3\r\n");
}

TEST_F(ConfigureDialog, OkKeepsTheRestOfTheFile) {
    writeIni("; settings\n[Desktop]\nPattern=1\n\n[ScreenSaver.Flagora]\nNumImages=6\nOther=x\n\n[Last]\nA=1\n");
    win::Window* d = open();
    command(d, win::IDOK);
    // Its own line endings too.
    EXPECT_EQ(readIni(),
              "; settings\n[Desktop]\nPattern=1\n\n[ScreenSaver.Flagora]\nNumImages=6\nOther=x\n"
              "PWProtected=0\nSpeed=5\n\n[Last]\nA=1\n");
}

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

TEST_F(ConfigureDialog, CancelLeavesAMissingFileMissing) {
    win::Window* d = open();
    command(d, idProtected);
    command(d, win::IDCANCEL);
    EXPECT_FALSE(iniExists());
}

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
    ASSERT_TRUE(win::scrnsave::storePassword("pw"));   // protection needs one
    // The focus starts in the speed list.
    key(0x50, 0, 0, 100000, true);                      // Down: "Fast"
    key(0x19, 0, host::modLeftAlt, 200000);              // Alt+P: the check box
    key(0x31, 0, host::modLeftAlt, 300000);              // Alt+N: the image list
    key(0x50, 0, 0, 400000, true);                       // Down: "8"
    key(0x50, 0, 0, 500000, true);                       // Down: "10"
    key(0x48, 0, 0, 600000, true);                       // Up: "8"
    key(0x1C, 13, 0, 700000);                            // Enter: OK
    run(d, 5000000);
    ASSERT_TRUE(d->ended);
    EXPECT_EQ(d->result, 1);
    const std::string saved = readIni();
    EXPECT_EQ(saved.substr(0, saved.find("[ScreenSaver]")),
              "[ScreenSaver.Flagora]\nSpeed=4\nPWProtected=1\nNumImages=4\n\n");
}

TEST_F(ConfigureDialog, EscapeCancels) {
    win::Window* d = open();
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
    run(d, 400000);
    EXPECT_EQ(win::focusWindow(), win::getDlgItem(d, idProtected));
    EXPECT_EQ(win::isDlgButtonChecked(d, idProtected), 1);
    EXPECT_TRUE(win::getDlgItem(d, idSetPassword)->enabled());
}

TEST_F(ConfigureDialog, MouseOpensAListPicksAnItemAndPressesOk) {
    win::Window* d = open();
    win::Window* list = win::getDlgItem(d, idSpeedList);
    const win::Rect field = list->rect;
    hm_.host().mouseMove(field.right - 4, field.top + 4, 100000);
    hm_.host().mouseDown(0, field.right - 4, field.top + 4, 110000);
    hm_.host().mouseUp(0, field.right - 4, field.top + 4, 120000);
    run(d, 150000);
    ASSERT_TRUE(list->dropped);
    const win::Rect open = win::droppedListRect(list);
    const int itemH = (open.height() - 2) / 5;
    const int slowY = open.top + 1 + itemH + itemH / 2;   // the second entry
    hm_.host().mouseMove(open.left + 10, slowY, 200000);
    hm_.host().mouseDown(0, open.left + 10, slowY, 210000);
    hm_.host().mouseUp(0, open.left + 10, slowY, 220000);
    run(d, 250000);
    EXPECT_FALSE(list->dropped);
    EXPECT_EQ(selectedText(d, idSpeedList), "Slow");
    // A press that leaves the button before release does nothing.
    const win::Rect ok = win::getDlgItem(d, win::IDOK)->rect;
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
    EXPECT_NE(readIni().find("Speed=2"), std::string::npos);
}

TEST_F(ConfigureDialog, UnwritableFileIsReportedAndTheDialogStays) {
    // A file where the profile's folder should be: nothing can be written.
    const std::string blocker = (dir_ / "blocker").string();
    { std::ofstream(blocker) << "x"; }
    const std::string path = blocker + "/control.ini";
    setenv("FLAGORA_INI", path.c_str(), 1);
    win::Window* d = open();
    key(0x1C, 13, 0, 2000000);   // closes the report
    command(d, win::IDOK);
    EXPECT_GE(hm_.host().nowUs(), 2000000u) << "a message waited for the user";
    EXPECT_FALSE(d->ended) << "the choices stay on screen";
    EXPECT_TRUE(win::isWindow(d));
    EXPECT_EQ(win::activeWindow(), d);
}

TEST_F(ConfigureDialog, ProtectionWithoutAPasswordIsRefused) {
    win::Window* d = open();
    command(d, idProtected);
    key(0x1C, 13, 0, 2000000);   // closes the message
    command(d, win::IDOK);
    EXPECT_GE(hm_.host().nowUs(), 2000000u) << "a message waited for the user";
    EXPECT_FALSE(d->ended);
    EXPECT_FALSE(iniExists());
    // With a password set the same OK saves.
    ASSERT_TRUE(win::scrnsave::storePassword("pw"));
    command(d, win::IDOK);
    EXPECT_TRUE(d->ended);
    EXPECT_NE(readIni().find("PWProtected=1"), std::string::npos);
}

TEST_F(ConfigureDialog, AboutBoxTogglesItsRevisionTextAndRemembersIt) {
    win::Window* d = open();
    const bool before = revisionShown();
    // Alt+A opens the about box; Alt+V shows the revision; Enter closes.
    key(0x1E, 0, host::modLeftAlt, 100000);
    key(0x2F, 0, host::modLeftAlt, 200000);
    key(0x1C, 13, 0, 300000);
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
    key(0x01, 27, 0, 700000);
    run(about, 800000);
    EXPECT_TRUE(about->ended);
    EXPECT_EQ(win::getDlgItem(about, idRevisionText)->visible(), before);
    EXPECT_EQ(revisionShown(), before);
}

}  // namespace
}  // namespace flagora
