#include "tests/flagora/SaverFixture.h"

#include <csignal>
#include <set>

#include "flagora/Settings.h"
#include "platform/Process.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/video/Video.h"
#include "platform/win/Dialog.h"
#include "platform/win/PasswordStore.h"

namespace flagora {
namespace {

using testing::SaverFixture;

constexpr uint64_t ms = 1000;

class SaverRun : public SaverFixture {
protected:
    void SetUp() override {
        SaverFixture::SetUp();
        hm_.host().setDesktopSize(800, 600);
    }
    int run(const std::vector<std::string>& args) {
        return platform::runProgram([&] { return win::scrnsave::screenSaverMain(module(), args); });
    }
    void typeText(const std::string& text, uint64_t atUs) {
        for (char c : text) {
            hm_.host().typeKey(0x1E, static_cast<uint8_t>(c), 0, atUs);
            atUs += 20 * ms;
        }
        hm_.host().typeKey(0x1C, 13, 0, atUs);
    }
    void pressKey(uint64_t atUs) { hm_.host().typeKey(0x39, ' ', 0, atUs); }
    // Distinct colours on the screen as last shown.
    std::set<int> colours() { return std::set<int>(hm_.host().frame().begin(), hm_.host().frame().end()); }
};

TEST_F(SaverRun, ShowsWavingFlagsFullScreenUntilAKey) {
    writeIni("[ScreenSaver.Flagora]\nSpeed=3\nNumImages=7\n");
    pressKey(2000 * ms);
    EXPECT_EQ(run({"/s"}), 0);
    EXPECT_TRUE(hm_.host().fullscreen());
    EXPECT_EQ(hm_.host().frameWidth(), 800);
    EXPECT_EQ(hm_.host().frameHeight(), 600);
    EXPECT_GE(hm_.host().nowUs(), 2000 * ms);
    EXPECT_LT(hm_.host().nowUs(), 2200 * ms);
    // Black ground, the pole's greys and the flag's blue, white and red.
    const std::set<int> seen = colours();
    for (int c : {0, 7, 9, 12, 15}) EXPECT_TRUE(seen.count(c)) << "colour " << c;
    EXPECT_FALSE(seen.count(3)) << "nothing of the desktop shows";
    if (const char* out = std::getenv("FLAGORA_SCREENSHOT")) hm_.host().writePng(out);
    EXPECT_EQ(win::topLevelWindows().size(), 0u) << "the saver window is gone";
    EXPECT_EQ(animation().flags.head(), nullptr) << "the list is freed";
}

TEST_F(SaverRun, SettingsChooseFlagsAndTimer) {
    writeIni("[ScreenSaver.Flagora]\nSpeed=1\nNumImages=6\n");
    pressKey(1500 * ms);
    EXPECT_EQ(run({"/s"}), 0);
    EXPECT_EQ(animation().step, 3);
    EXPECT_EQ(animation().periodMs, 150u);
}

enum class Input { key, leftClick, rightClick, smallMove, largeMove, bareKey, wheel };

struct InputCase {
    const char* name;
    Input kind;
    uint64_t endsByUs;  // the latest virtual time the run may end at
    uint64_t endsAfterUs;
    uint8_t scan = 0;  // bareKey: a key that types nothing
    bool extended = false;
};

class EndOnInput : public SaverRun, public ::testing::WithParamInterface<InputCase> {};

TEST_P(EndOnInput, Rule) {
    const InputCase& c = GetParam();
    auto& h = hm_.host();
    h.mouseMove(100, 100, 500 * ms);  // where the pointer rests
    switch (c.kind) {
        case Input::key:
            pressKey(1000 * ms);
            break;
        case Input::leftClick:
            h.mouseDown(0, 100, 100, 1000 * ms);
            break;
        case Input::rightClick:
            h.mouseDown(1, 100, 100, 1000 * ms);
            break;
        case Input::smallMove:
            h.mouseMove(103, 104, 1000 * ms);
            h.mouseMove(96, 97, 1200 * ms);
            break;
        case Input::largeMove:
            h.mouseMove(100, 106, 1000 * ms);
            break;
        case Input::bareKey:
            h.typeKey(c.scan, 0, 0, 1000 * ms, c.extended);
            break;
        case Input::wheel:
            h.wheel(-1, 1000 * ms);
            break;
    }
    pressKey(3000 * ms);  // ends whatever did not
    EXPECT_EQ(run({"/s"}), 0);
    EXPECT_GE(h.nowUs(), c.endsAfterUs);
    EXPECT_LE(h.nowUs(), c.endsByUs);
}

constexpr uint64_t soon = 1100 * ms;

INSTANTIATE_TEST_SUITE_P(Table, EndOnInput,
                         ::testing::Values(InputCase{"Key", Input::key, soon, 1000 * ms},
                                           InputCase{"LeftClick", Input::leftClick, soon, 1000 * ms},
                                           InputCase{"RightClick", Input::rightClick, soon, 1000 * ms},
                                           InputCase{"SmallMoveStays", Input::smallMove, 3100 * ms, 3000 * ms},
                                           InputCase{"LargeMoveEnds", Input::largeMove, soon, 1000 * ms},
                                           InputCase{"Wheel", Input::wheel, soon, 1000 * ms},
                                           InputCase{"LeftShift", Input::bareKey, soon, 1000 * ms, 0x2A},
                                           InputCase{"RightShift", Input::bareKey, soon, 1000 * ms, 0x36},
                                           InputCase{"Ctrl", Input::bareKey, soon, 1000 * ms, 0x1D},
                                           InputCase{"RightCtrl", Input::bareKey, soon, 1000 * ms, 0x1D, true},
                                           InputCase{"Alt", Input::bareKey, soon, 1000 * ms, 0x38},
                                           InputCase{"AltGr", Input::bareKey, soon, 1000 * ms, 0x38, true},
                                           InputCase{"Super", Input::bareKey, soon, 1000 * ms, 0x5B, true},
                                           InputCase{"CapsLock", Input::bareKey, soon, 1000 * ms, 0x3A},
                                           InputCase{"NumLock", Input::bareKey, soon, 1000 * ms, 0x45}),
                         [](const ::testing::TestParamInfo<InputCase>& i) { return std::string(i.param.name); });

class Password : public SaverRun {
protected:
    void SetUp() override {
        SaverRun::SetUp();
        loadLibraryTexts(resources());
    }
    void typeInto(const char* text, uint64_t atUs) {
        for (const char* p = text; *p; ++p, atUs += 10 * ms)
            hm_.host().typeKey(0x1E, static_cast<uint8_t>(*p), 0, atUs);
    }
};

TEST_F(Password, StoredAsASaltedHashNeverInTheClear) {
    EXPECT_FALSE(win::scrnsave::hasPassword());
    EXPECT_TRUE(win::scrnsave::verifyPassword("")) << "no password: the empty one opens";
    ASSERT_TRUE(win::scrnsave::storePassword("tulip7"));
    const std::string ini = readIni();
    EXPECT_EQ(ini.find("tulip7"), std::string::npos);
    EXPECT_NE(ini.find("[ScreenSaver]"), std::string::npos);
    EXPECT_NE(ini.find("Password=$argon2"), std::string::npos);
    EXPECT_TRUE(win::scrnsave::verifyPassword("tulip7"));
    EXPECT_FALSE(win::scrnsave::verifyPassword("tulip"));
    EXPECT_FALSE(win::scrnsave::verifyPassword(""));
    // The same password hashed again gets another salt.
    ASSERT_TRUE(win::scrnsave::storePassword("tulip7"));
    EXPECT_NE(readIni(), ini);
    EXPECT_TRUE(win::scrnsave::verifyPassword("tulip7"));
}

TEST_F(Password, ChangedThroughTheDialog) {
    ASSERT_TRUE(win::scrnsave::storePassword("old1"));
    hm_.machine().video().setSurfaceMode(640, 480);
    // Wrong old password: text 1006, and the dialog stays.
    uint64_t t = 100 * ms;
    typeText("nope", t);                        // old field has the focus; Enter presses OK
    hm_.host().typeKey(0x1C, 13, 0, 400 * ms);  // closes the message
    // Right old password, new ones that differ: text 1004.
    t = 500 * ms;
    for (const char* field : {"old1", "new2", "new3"}) {
        for (const char* p = field; *p; ++p, t += 10 * ms) hm_.host().typeKey(0x1E, static_cast<uint8_t>(*p), 0, t);
        hm_.host().typeKey(0x0F, 9, 0, t);
        t += 10 * ms;
    }
    hm_.host().typeKey(0x1C, 13, 0, 1000 * ms);
    hm_.host().typeKey(0x1C, 13, 0, 1100 * ms);  // closes the message
    // The focus is back in the new field, both new fields cleared.
    t = 1200 * ms;
    for (const char* field : {"new2", "new2"}) {
        for (const char* p = field; *p; ++p, t += 10 * ms) hm_.host().typeKey(0x1E, static_cast<uint8_t>(*p), 0, t);
        hm_.host().typeKey(0x0F, 9, 0, t);
        t += 10 * ms;
    }
    hm_.host().typeKey(0x1C, 13, 0, 1600 * ms);
    EXPECT_TRUE(win::scrnsave::changePassword(nullptr));
    EXPECT_GE(hm_.host().nowUs(), 1600 * ms);
    EXPECT_TRUE(win::scrnsave::verifyPassword("new2"));
    EXPECT_FALSE(win::scrnsave::verifyPassword("old1"));
}

// With no password set the old one's field is greyed and out of reach: a
// click on it leaves the typing in the new field.
TEST_F(Password, WithoutOneTheOldFieldTakesNoClick) {
    hm_.machine().video().setSurfaceMode(640, 480);
    const win::DialogTemplate* t = win::findDialog(resources(), "2000");
    ASSERT_NE(t, nullptr);
    win::Window* probe = win::createDialog(*t, nullptr, nullptr);
    ASSERT_NE(probe, nullptr);
    const win::Rect old = win::getDlgItem(probe, win::scrnsave::idOldPassword)->rect;
    win::destroyWindow(probe);
    const int x = old.left + 5, y = old.top + old.height() / 2;
    hm_.host().mouseMove(x, y, 100 * ms);
    hm_.host().mouseDown(0, x, y, 110 * ms);
    hm_.host().mouseUp(0, x, y, 120 * ms);
    typeInto("tulip", 200 * ms);
    hm_.host().typeKey(0x0F, 9, 0, 300 * ms);
    typeInto("tulip", 310 * ms);
    hm_.host().typeKey(0x1C, 13, 0, 400 * ms);
    // Had the click taken the field, the new ones would differ: Esc closes
    // that message and then the dialog.
    hm_.host().typeKey(0x01, 27, 0, 1000 * ms);
    hm_.host().typeKey(0x01, 27, 0, 1100 * ms);
    EXPECT_TRUE(win::scrnsave::changePassword(nullptr));
    EXPECT_TRUE(win::scrnsave::verifyPassword("tulip"));
}

// A password that cannot be stored is said so, and the dialog stays for
// another try instead of closing as if it had worked.
struct StoreFaultCase {
    const char* name;
    platform::DosCall call;
    int hostErrno;
};

class PasswordNotStored : public Password, public ::testing::WithParamInterface<StoreFaultCase> {};

TEST_P(PasswordNotStored, IsReportedAndTheDialogStays) {
    hm_.machine().video().setSurfaceMode(640, 480);
    hm_.machine().dos().injectFault(GetParam().call, 1, {GetParam().hostErrno, 1});
    // No password yet: the focus is in the new field.
    typeInto("tulip", 100 * ms);
    hm_.host().typeKey(0x0F, 9, 0, 200 * ms);
    typeInto("tulip", 210 * ms);
    hm_.host().typeKey(0x1C, 13, 0, 300 * ms);  // OK: refused, the message shows
    hm_.host().typeKey(0x1C, 13, 0, 500 * ms);  // closes the message
    hm_.host().typeKey(0x1C, 13, 0, 700 * ms);  // OK again, and now it is stored
    EXPECT_TRUE(win::scrnsave::changePassword(nullptr));
    EXPECT_GE(hm_.host().nowUs(), 700 * ms);
    EXPECT_TRUE(win::scrnsave::verifyPassword("tulip"));
}

INSTANTIATE_TEST_SUITE_P(Table, PasswordNotStored,
                         ::testing::Values(StoreFaultCase{"UnwritableFolder", platform::DosCall::create, EACCES},
                                           StoreFaultCase{"DiskFull", platform::DosCall::write, ENOSPC}),
                         [](const ::testing::TestParamInfo<StoreFaultCase>& i) { return std::string(i.param.name); });

TEST_F(Password, ADamagedHashIsReportedAndANewOneCanBeSet) {
    writeIni("[ScreenSaver]\r\nPassword=$argon2id$v=19$m=65536,t=2,p=1$broken\r\n");
    EXPECT_EQ(win::scrnsave::storedPassword(), win::scrnsave::StoredPassword::damaged);
    hm_.machine().video().setSurfaceMode(640, 480);
    hm_.host().typeKey(0x1C, 13, 0, 100 * ms);  // closes the report
    typeInto("new2", 200 * ms);                 // no old password asked for
    hm_.host().typeKey(0x0F, 9, 0, 300 * ms);
    typeInto("new2", 310 * ms);
    hm_.host().typeKey(0x1C, 13, 0, 400 * ms);
    EXPECT_TRUE(win::scrnsave::changePassword(nullptr));
    EXPECT_GE(hm_.host().nowUs(), 400 * ms);
    EXPECT_EQ(win::scrnsave::storedPassword(), win::scrnsave::StoredPassword::valid);
    EXPECT_TRUE(win::scrnsave::verifyPassword("new2"));
}

TEST_F(Password, MessagesAreTheLibraryTexts) {
    const auto& t = win::scrnsave::saverTexts();
    EXPECT_EQ(t.mismatch, "The values for New Password and Retype New Password do not match.\n\nTry again.");
    EXPECT_EQ(t.badOldPassword,
              "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again.");
    EXPECT_EQ(t.changeCaption, "Change Password");
    EXPECT_EQ(t.iniFile, "control.ini");
    EXPECT_EQ(t.passwordSection, "ScreenSaver");
    EXPECT_EQ(t.passwordKey, "Password");
}

class ProtectedSaver : public Password {
protected:
    void SetUp() override {
        Password::SetUp();
        ASSERT_TRUE(win::scrnsave::storePassword("secret"));
        writeIni(readIni() + "[ScreenSaver.Flagora]\r\nPWProtected=1\r\n");
    }
    void shift(uint64_t atUs) { hm_.host().typeKey(0x2A, 0, 0, atUs); }
};

TEST_F(ProtectedSaver, AsksAndEndsOnlyOnTheRightPassword) {
    shift(1000 * ms);                            // the prompt comes
    typeText("wrong", 1200 * ms);                // refused: the incorrect-password box
    hm_.host().typeKey(0x1C, 13, 0, 1600 * ms);  // closes it; the saver runs on
    shift(2000 * ms);
    hm_.host().typeKey(0x01, 27, 0, 2200 * ms);  // Esc: the saver runs on
    shift(2500 * ms);
    typeText("secret", 2700 * ms);
    EXPECT_EQ(run({"/s"}), 0);
    EXPECT_GE(hm_.host().nowUs(), 2700 * ms);
    EXPECT_LT(hm_.host().nowUs(), 3200 * ms);
}

TEST_F(ProtectedSaver, TheKeyThatWakesThePromptIsThePasswordsFirst) {
    hm_.host().typeKey(0x1F, 's', 0, 1000 * ms);
    typeText("ecret", 1200 * ms);
    EXPECT_EQ(run({"/s"}), 0);
    EXPECT_GE(hm_.host().nowUs(), 1200 * ms);
    EXPECT_LT(hm_.host().nowUs(), 1400 * ms);
}

// Characters the layout lacks come with no key (scan code 0): they wake the
// prompt as keys do and are typed into it.
TEST_F(ProtectedSaver, CharactersOfNoKeyWakeThePromptAndAreTyped) {
    ASSERT_TRUE(win::scrnsave::storePassword("\x89l\x82"));  // ëlé
    hm_.host().typeKey(0x00, 0x89, 0, 1000 * ms);
    hm_.host().typeKey(0x26, 'l', 0, 1200 * ms);
    hm_.host().typeKey(0x00, 0x82, 0, 1220 * ms);
    hm_.host().typeKey(0x1C, 13, 0, 1240 * ms);
    EXPECT_EQ(run({"/s"}), 0);
    EXPECT_GE(hm_.host().nowUs(), 1240 * ms);
    EXPECT_LT(hm_.host().nowUs(), 1500 * ms);
}

// 0xE0 is a character like any other (alpha): as the key that wakes the
// prompt and as one typed into it.
TEST_F(ProtectedSaver, AlphaWakesThePromptAndIsTyped) {
    ASSERT_TRUE(win::scrnsave::storePassword("\xE0\xE0"));  // two alphas
    hm_.host().typeKey(0x00, 0xE0, 0, 1000 * ms);
    hm_.host().typeKey(0x00, 0xE0, 0, 1200 * ms);
    hm_.host().typeKey(0x1C, 13, 0, 1240 * ms);
    hm_.host().raiseAt(SIGTERM, 3000 * ms);  // ends a run whose password was refused
    run({"/s"});
    EXPECT_GE(hm_.host().nowUs(), 1240 * ms);
    EXPECT_LT(hm_.host().nowUs(), 1500 * ms) << "the password of two alphas was not taken";
}

TEST_F(ProtectedSaver, ADamagedHashIsReportedAndDoesNotLockTheUserOut) {
    writeIni("[ScreenSaver]\r\nPassword=garbage\r\n[ScreenSaver.Flagora]\r\nPWProtected=1\r\n");
    shift(1000 * ms);                            // the prompt
    hm_.host().typeKey(0x1C, 13, 0, 1200 * ms);  // OK: the report
    hm_.host().typeKey(0x1C, 13, 0, 1500 * ms);  // closes it, and the saver
    EXPECT_EQ(run({"/s"}), 0);
    EXPECT_GE(hm_.host().nowUs(), 1500 * ms);
    EXPECT_LT(hm_.host().nowUs(), 1700 * ms);
}

// The prompt and its refusal lie over the saver as dialogs do: the flags
// go on waving around them and never draw over them.
TEST_F(ProtectedSaver, TheFlagsWaveOnAroundThePasswordDialogs) {
    shift(1000 * ms);              // the prompt
    typeText("wrong", 1100 * ms);  // refused: the incorrect-password box
    hm_.host().requestQuit(2500 * ms);
    EXPECT_EQ(run({"/s"}), 0);
    // The box's top: the first row with a run of dark blue far wider than a flag.
    int left = -1, right = -1, top = -1;
    for (int y = 0; y < 600 && top < 0; ++y) {
        for (int x = 0, run = 0; x <= 800; ++x) {
            if (x < 800 && hm_.host().pixel(x, y) == 1) {
                ++run;
                continue;
            }
            if (run >= 150) {
                top = y;
                left = x - run;
                right = x - 1;
            }
            run = 0;
        }
    }
    ASSERT_GE(top, 0) << "the box shows";
    int flagRed = 0, redOnTheBox = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (hm_.host().pixel(x, y) != 12) continue;
            ++flagRed;
            if (x >= left && x <= right && y >= top && y < top + 40) ++redOnTheBox;
        }
    }
    EXPECT_GT(flagRed, 0) << "the flags are drawn again while the box shows";
    EXPECT_EQ(redOnTheBox, 0);
}

// A close request (Alt+F4 under a window manager, its close button) asks
// like any other input; while the prompt shows it changes nothing (under a
// window manager Alt+F4's Alt has woken the prompt before the close comes).
// Only the process being told to end (SIGTERM) ends a protected saver
// unasked.
struct CloseCase {
    const char* name;
    bool promptFirst;   // the close comes while the prompt shows
    bool terminate;     // SIGTERM rather than the user's close
    uint64_t endsAtUs;  // when the run must end
};

class CloseRequest : public ProtectedSaver, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequest, AsksForThePassword) {
    const CloseCase& c = GetParam();
    auto& h = hm_.host();
    if (c.promptFirst) {
        shift(900 * ms);
        typeInto("sec", 920 * ms);
    }
    if (c.terminate) {
        h.requestQuit(1000 * ms);
    } else {
        h.requestClose(1000 * ms);
    }
    // A prompt that stayed gets the rest of the password; one the close
    // opened gets a wrong one, and the saver runs on.
    typeText(c.promptFirst ? "ret" : "nope", 1200 * ms);
    h.typeKey(0x1C, 13, 0, 1500 * ms);  // closes the incorrect-password box
    shift(2000 * ms);
    typeText("secret", 2200 * ms);
    EXPECT_EQ(run({"/s"}), 0);
    EXPECT_GE(h.nowUs(), c.endsAtUs);
    EXPECT_LT(h.nowUs(), c.endsAtUs + 150 * ms);
    EXPECT_TRUE(win::topLevelWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CloseRequest,
                         ::testing::Values(CloseCase{"CloseAsks", false, false, 2260 * ms},
                                           CloseCase{"CloseDuringThePromptChangesNothing", true, false, 1260 * ms},
                                           CloseCase{"TerminateEnds", false, true, 1000 * ms},
                                           CloseCase{"TerminateEndsThePromptToo", true, true, 1000 * ms}),
                         [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

TEST_F(Password, ProtectionOffEndsWithoutAsking) {
    ASSERT_TRUE(win::scrnsave::storePassword("secret"));
    pressKey(1000 * ms);
    EXPECT_EQ(run({"/s"}), 0);
    EXPECT_LT(hm_.host().nowUs(), 1100 * ms);
}

// Typed text is read by the settings and a password prompt only; a run
// that can meet neither starts its window without a compose table.
TEST_F(SaverRun, OnlyTheSettingsAndAProtectedRunReadText) {
    struct Case {
        std::vector<std::string> args;
        const char* ini;
        const char* environmentWindow;
        bool readsText;
    };
    const Case cases[] = {
        {{"/s"}, "", nullptr, false},
        {{"/s"}, "[ScreenSaver.Flagora]\nPWProtected=1\n", nullptr, true},
        {{"-s"}, "[ScreenSaver.Flagora]\nPWProtected=2\n", nullptr, false},  // only 1 protects
        {{"/c"}, "", nullptr, true},
        {{}, "", nullptr, true},
        {{"-root"}, "[ScreenSaver.Flagora]\nPWProtected=1\n", nullptr, false},  // a framework's window never asks
        {{"-window-id", "0x400001"}, "", nullptr, false},
        {{}, "", "0x400001", false},  // XSCREENSAVER_WINDOW alone
    };
    for (const Case& c : cases) {
        writeIni(c.ini);
        EXPECT_EQ(runReadsText(resources(), c.args, c.environmentWindow), c.readsText)
            << (c.args.empty() ? "(none)" : c.args[0]) << " with " << c.ini;
    }
}

TEST_F(SaverRun, ConfigureShowsTheDialogAndEnterSaves) {
    hm_.host().typeKey(0x1C, 13, 0, 500 * ms);
    EXPECT_EQ(run({"/c"}), 0);
    EXPECT_EQ(readIni(), "[ScreenSaver.Flagora]\r\nPWProtected=0\r\nSpeed=5\r\nNumImages=3\r\n");
    EXPECT_FALSE(hm_.host().fullscreen());
    // The dialog was shown: white client and the blue caption over the cyan desktop.
    const std::set<int> seen = colours();
    for (int c : {0, 1, 3, 7, 15}) EXPECT_TRUE(seen.count(c)) << "colour " << c;
    if (const char* out = std::getenv("FLAGORA_DIALOG_SCREENSHOT")) hm_.host().writePng(out);
}

TEST_F(SaverRun, AHighDensityScreenShowsTheFlagsAtTheSizeOfAnOrdinaryOne) {
    hm_.host().setDesktopSize(3840, 2160);
    pressKey(1000 * ms);
    EXPECT_EQ(run({"/s"}), 0);
    EXPECT_EQ(hm_.host().frameWidth(), 1920);
    EXPECT_EQ(hm_.host().frameHeight(), 1080);
    EXPECT_EQ(animation().maxX, 1920 - flagSize);
}

TEST_F(SaverRun, AResizedFrameworkWindowGetsThePageAndTheFlagsOfItsNewSize) {
    writeIni("[ScreenSaver.Flagora]\nNumImages=7\n");
    hm_.host().setDesktopSize(640, 480);
    hm_.host().resizeDesktop(300, 200, 1000 * ms);
    hm_.host().resizeDesktop(200, 40, 2000 * ms);  // lower than a flag
    hm_.host().requestQuit(3000 * ms);
    EXPECT_EQ(run({"-window-id", "0x2a00007"}), 0);
    // Not the old page stretched: one as big as the window, or for one lower
    // than a flag a whole multiple of it, shown shrunk.
    EXPECT_EQ(hm_.host().frameWidth(), 600);
    EXPECT_EQ(hm_.host().frameHeight(), 120);
    EXPECT_EQ(animation().maxY, 120 - flagSize);
}

TEST_F(SaverRun, ThePromptIsCentredOnTheFirstMonitor) {
    loadLibraryTexts(resources());
    ASSERT_TRUE(win::scrnsave::storePassword("secret"));
    writeIni(readIni() + "[ScreenSaver.Flagora]\r\nPWProtected=1\r\n");
    hm_.host().setDesktopSize(1600, 600);
    hm_.host().setMonitors({{0, 0, 800, 600}, {800, 0, 800, 600}});
    hm_.host().typeKey(0x2A, 0, 0, 1000 * ms);  // the prompt
    hm_.host().requestQuit(1500 * ms);
    EXPECT_EQ(run({"/s"}), 0);
    ASSERT_EQ(hm_.host().frameWidth(), 1600);
    // The prompt's caption: rows of dark blue far wider than a flag.
    int left = 1600, right = -1;
    for (int y = 0; y < 600; ++y) {
        int first = -1, last = -1, count = 0;
        for (int x = 0; x < 1600; ++x) {
            if (hm_.host().pixel(x, y) != 1) continue;
            if (first < 0) first = x;
            last = x;
            ++count;
        }
        if (count < 150) continue;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    ASSERT_GE(right, 0) << "the prompt was shown";
    EXPECT_EQ(left + right, 800 - 1) << "centred on the first monitor: " << left << ".." << right;
}

TEST_F(SaverRun, ABadWindowIdIsOneLineAndAFailedStart) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-window-id", "junk"}, {"-window-id"}, {"--window-id=0x"}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(args), 1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(said.starts_with("flagora: -window-id")) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(hm_.host().presents(), 0) << "nothing was shown";
        EXPECT_EQ(hm_.host().adoptedWindow(), -1);
    }
}

TEST_F(SaverRun, ConfigureClosedByTheWindowEndsAsCancel) {
    // Toggled, then closed by the window manager: Cancel's status, nothing written.
    hm_.host().typeKey(0x19, 0, host::modLeftAlt, 300 * ms);
    hm_.host().requestClose(500 * ms);
    EXPECT_EQ(run({"/c"}), 0);
    EXPECT_GE(hm_.host().nowUs(), 500 * ms);
    EXPECT_FALSE(iniExists());
    // Alt+F4 reaching the dialog itself (no window manager took it) is the same.
    hm_.host().typeKey(0x3E, 0, host::modLeftAlt, 1000 * ms);
    EXPECT_EQ(run({"/c"}), 0);
    EXPECT_GE(hm_.host().nowUs(), 1000 * ms);
    EXPECT_FALSE(iniExists());
}

TEST_F(SaverRun, EmbeddedDrawsIntoTheGivenWindowAndIgnoresInput) {
    // Protected, with a password: the framework locks, the saver never asks.
    writeIni("[ScreenSaver.Flagora]\nPWProtected=1\nSpeed=2\n");
    loadLibraryTexts(resources());
    ASSERT_TRUE(win::scrnsave::storePassword("secret"));
    hm_.host().setDesktopSize(320, 240);
    pressKey(500 * ms);
    hm_.host().mouseDown(0, 10, 10, 600 * ms);
    hm_.host().requestQuit(1500 * ms);  // the framework ends it
    EXPECT_EQ(run({"-delay", "20000", "-window-id", "0x2a00007", "-fps"}), 0);
    EXPECT_EQ(hm_.host().adoptedWindow(), 0x2a00007);
    EXPECT_FALSE(hm_.host().fullscreen());
    EXPECT_GE(hm_.host().nowUs(), 1500 * ms);
    EXPECT_EQ(hm_.host().frameWidth(), 320);
    // The framework's delay sets the pace, the speed the step.
    EXPECT_EQ(animation().periodMs, 20u);
    EXPECT_EQ(animation().step, 5);
    const std::set<int> seen = colours();
    for (int c : {0, 9, 12, 15}) EXPECT_TRUE(seen.count(c)) << "colour " << c;
    EXPECT_FALSE(win::scrnsave::passwordProtection());
}

}  // namespace
}  // namespace flagora
