/*
 * Follows a device error from its code to the message, the dialog and the answer given back to the
 * failed DOS call. Faults are injected into the DOS file system; the handler then runs its dialog
 * inside that call and returns only when it has an answer. The answering key must therefore be
 * queued before the call is made. A hook on the root's event fetch copies the buttons, text and
 * pointer count while the dialog is up, because the buttons are gone from it afterwards.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos/DosFileSystem.h"
#include "tests/platform/dos/TempTree.h"
#include "tests/toolkit/app/AppFixture.h"
#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CriticalErrorHandler.h"
#include "toolkit/controls/DeviceErrorText.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/Pointer.h"

namespace toolkit {
namespace {

using platform::DosCall;
using platform::DosError;
using platform::OpenMode;

constexpr uint8_t scanEsc = 0x01;
constexpr uint8_t scanEnter = 0x1C;
constexpr uint8_t scanO = 0x18;
constexpr uint8_t scanC = 0x2E;
constexpr uint8_t scanR = 0x13;

TEST(DeviceErrorText, EachErrorGetsItsMessage) {
    struct Case {
        uint8_t locus;
        uint16_t code;
        const char* text;
    };
    // The locus picks the kind of device and the code picks the text: code 21 is a drive not ready
    // at locus 2 but a printer not responding at locus 4. Codes print as two hex places padded
    // with a blank, so 7 gives " 7h" and 26 gives "1Ah". Of these messages, those for locus 2 end
    // with the drive letter.
    const Case cases[] = {
        {2, 21, "Drive not ready (15h) - Drive A"},
        {2, 7, "Disk Error ( 7h) - Drive A"},
        {2, 2, "File not found ( 2h) - Drive A"},
        {2, 19, "Disk write-protected (13h) - Drive A"},
        {2, 26, "Unknown media (non-DOS disk) (1Ah) - Drive A"},
        {2, 34, "Disk change invalid (22h) - Drive A"},
        {4, 28, "Printer out of paper (1Ch)"},
        {4, 21, "Printer not responding (15h)"},
        {4, 29, "Printer write fault (1Dh)"},
        {4, 5, "Printer Error ( 5h)"},
        {3, 21, "Network Error (15h)"},
        {5, 8, "Memory Error ( 8h)"},
        {1, 21, "Unknow Error (15h)"},
        {0, 255, "Unknow Error (FFh)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deviceErrorMessage(deviceErrorClass(c.code, c.locus), c.code, 'A'), std::string("\x03") + c.text)
            << int(c.locus) << "/" << c.code;
}

// The scratch tree is the working directory before the machine (and with
// it the DOS view) starts, so drive C:'s current directory is private.
struct ScratchTree {
    ScratchTree() { tree.file("LEVEL.DAT", "AB"); }
    dostest::TempTree tree;
};

// Bases are constructed in the order listed, so ScratchTree must stay first for its directory to
// exist before the fixture starts the machine.
class TkDeviceError : public ScratchTree, public test::DeskFixture {
protected:
    TkDeviceError() {
        // Runs at each event fetch of the root. The copies are overwritten each time, so after a
        // run they hold what the last fetch with the dialog up saw.
        root.onGetEvent = [this](Event&) {
            if (!handler.showing()) return;
            ++fetchesWhileShown;
            Client* client = handler.dialog()->client;
            std::vector<std::string> titles;
            // Joins title and x position, as in "~R~etry@101", so one comparison covers a button's
            // label, place and order.
            for (View* v = client->first; v != nullptr; v = v->next)
                if (auto* b = dynamic_cast<Button*>(v)) titles.push_back(b->title + "@" + std::to_string(b->origin.x));
            shownButtons = titles;
            shownText = handler.textView()->text;
            countWhileShown = pointerShowCount();
            // Comes after the copies, so an action that raises another error cannot disturb what
            // this fetch recorded.
            if (duringDialog) duringDialog();
        };
    }
    platform::DosFileSystem& dos() { return machine().dos(); }
    uint16_t openLevel() {
        uint16_t h = 0;
        EXPECT_EQ(dos().open("LEVEL.DAT", OpenMode::read, h), DosError::none);
        return h;
    }
    // A read of one byte that first meets a drive that is not ready.
    DosError readThroughFault(char& c) {
        const uint16_t h = openLevel();
        // The fault is met once: a repeated read succeeds and yields 'A', while a failed one comes
        // back as notReady.
        dos().injectFault(DosCall::read, 1, {ENOMEDIUM, 1});
        size_t got = 0;
        const DosError e = dos().read(h, &c, 1, got);
        return e;
    }
    // Queues the key for tick 2, so it is waiting when the dialog starts to fetch events.
    void key(uint8_t scan, uint8_t text, uint16_t mods = 0) { press(scan, text, 2, mods); }

    CriticalErrorHandler handler;
    int fetchesWhileShown = 0;
    std::vector<std::string> shownButtons;
    std::string shownText;
    // A count that no test expects, so a dialog that was never seen cannot pass for one that was.
    int countWhileShown = -99;
    std::function<void()> duringDialog;
};

TEST_F(TkDeviceError, RetryRepeatsTheCallAndItSucceeds) {
    key(scanR, 0, host::modLeftAlt);
    char c = 0;
    EXPECT_EQ(readThroughFault(c), DosError::none);
    EXPECT_EQ(c, 'A');
    // The literal is split because a hex escape takes in all hex digits that follow, and the D of
    // "Drive" is one.
    EXPECT_EQ(shownText,
              "\x03"
              "Drive not ready (15h) - Drive C");
    EXPECT_EQ(shownButtons, (std::vector<std::string>{"~R~etry@101", "~C~ancel@234"}));
    // An error cured by a retry leaves nothing to report.
    EXPECT_EQ(handler.takeLastError(), 0);
    EXPECT_EQ(handler.dialog()->owner, nullptr);
}

TEST_F(TkDeviceError, FailReachesTheCallerAndLosesNothing) {
    key(scanEsc, 0x1B);
    char c = 0;
    EXPECT_EQ(readThroughFault(c), DosError::notReady);
    // Taking the error also clears it, so the second call gives 0.
    EXPECT_EQ(handler.takeLastError(), 0x02);
    EXPECT_EQ(handler.takeLastError(), 0);
    // The file position did not move: the byte is read next time.
    uint16_t h = 0;
    ASSERT_EQ(dos().open("LEVEL.DAT", OpenMode::read, h), DosError::none);
    EXPECT_EQ(dos().readByte(h), 'A');

    // A failed write leaves the file as it was.
    key(scanEsc, 0x1B);
    uint16_t out = 0;
    ASSERT_EQ(dos().open("LEVEL.DAT", OpenMode::readWrite, out), DosError::none);
    dos().injectFault(DosCall::write, 1, {EIO, 1});
    // Preset to a wrong value, so the 0 below proves that the failed write set it.
    size_t written = 99;
    EXPECT_EQ(dos().write(out, "XYZ", 3, written), DosError::writeFault);
    EXPECT_EQ(written, 0u);
    dos().close(out);
    EXPECT_EQ(tree.read("LEVEL.DAT"), "AB");
}

// Runs the dialog with one or two buttons, and checks that the pressed button's configured action
// comes back. Esc needs no button of its own: with just Retry showing, it still answers
// deviceFail.
TEST_F(TkDeviceError, ButtonsAndKeysGiveTheirAnswers) {
    struct Case {
        const char* what;
        int mode;  // 1 or 2 buttons
        uint16_t buttonA, actionA, buttonB, actionB;
        uint8_t scan, text;
        uint16_t mods;
        int answer;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {"Cancel",
         2,
         errorButtonRetry,
         deviceRetry,
         errorButtonCancel,
         deviceFail,
         scanC,
         0,
         host::modLeftAlt,
         deviceFail,
         {"~R~etry@101", "~C~ancel@234"}},
        {"B's own action",
         2,
         errorButtonOk,
         deviceIgnore,
         errorButtonRetry,
         deviceRetry,
         scanR,
         'r',
         0,
         deviceRetry,
         {"~O~K@101", "~R~etry@234"}},
        {"A's own action",
         2,
         errorButtonOk,
         deviceIgnore,
         errorButtonRetry,
         deviceRetry,
         scanO,
         0,
         host::modLeftAlt,
         deviceIgnore,
         {"~O~K@101", "~R~etry@234"}},
        {"one button, Enter", 1, errorButtonOk, deviceIgnore, 0, 0, scanEnter, 0x0D, 0, deviceIgnore, {"~O~K@161"}},
        {"Esc without a Cancel button",
         1,
         errorButtonRetry,
         deviceRetry,
         0,
         0,
         scanEsc,
         0x1B,
         0,
         deviceFail,
         {"~R~etry@161"}},
    };
    for (const Case& c : cases) {
        if (c.mode == 1)
            ASSERT_EQ(handler.setOneButton(c.buttonA, c.actionA), 0);
        else
            ASSERT_EQ(handler.setTwoButtons(c.buttonA, c.actionA, c.buttonB, c.actionB), 0);
        // The cases share one clock that keeps running, so the key is timed from now: at 10.4
        // ticks the division gives 10 and the key is due at tick 12.
        press(c.scan, c.text, static_cast<int>(host().nowUs() / test::tickUs) + 2, c.mods);
        EXPECT_EQ(handler.showError("\x03Something"), c.answer) << c.what;
        EXPECT_EQ(shownButtons, c.buttons) << c.what;
        // The dialog is used again for the next case, so buttons left in it would show up beside
        // the new ones.
        int buttonsLeft = 0;
        for (View* v = handler.dialog()->client->first; v != nullptr; v = v->next)
            buttonsLeft += dynamic_cast<Button*>(v) != nullptr;
        EXPECT_EQ(buttonsLeft, 0) << c.what;
    }
}

TEST_F(TkDeviceError, ConfigurationIsCheckedAndNoDialogAnswersAtOnce) {
    // Kept for comparison, as a refused call, which returns 1, must leave the earlier settings in
    // place. The calls below pass a button of 3 or an action of 4, both out of range.
    const ErrorDialogConfiguration before = handler.getConfiguration();
    EXPECT_EQ(handler.setOneButton(3, 1), 1);
    EXPECT_EQ(handler.setOneButton(0, 4), 1);
    EXPECT_EQ(handler.setTwoButtons(0, 1, 1, 4), 1);
    EXPECT_EQ(handler.setNoDialog(4), 1);
    const ErrorDialogConfiguration after = handler.getConfiguration();
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.buttonA, before.buttonA);
    EXPECT_EQ(after.actionB, before.actionB);

    ASSERT_EQ(handler.setNoDialog(deviceFail), 0);
    char c = 0;
    EXPECT_EQ(readThroughFault(c), DosError::notReady);
    // No fetch saw a dialog, so the answer came from the setting alone. The error is still
    // recorded for takeLastError.
    EXPECT_EQ(fetchesWhileShown, 0);
    EXPECT_EQ(handler.takeLastError(), 0x02);
}

TEST_F(TkDeviceError, ThePointerShowsWhateverHidItAndIsHiddenAgain) {
    hidePointer();
    hidePointer();
    key(scanEsc, 0x1B);
    handler.showError("\x03x");
    EXPECT_EQ(countWhileShown, 1);
    // The two hides left the count at -2. The handler raises it to 1 for the dialog and must
    // restore the exact number, or the caller's own two shows would no longer balance.
    EXPECT_EQ(pointerShowCount(), -2);
}

TEST_F(TkDeviceError, AnErrorWhileTheDialogShowsFailsWithoutASecondDialog) {
    DosError inner = DosError::none;
    duringDialog = [&] {
        duringDialog = nullptr;
        char c = 0;
        inner = readThroughFault(c);
    };
    key(scanEsc, 0x1B);
    char c = 0;
    EXPECT_EQ(readThroughFault(c), DosError::notReady);
    // The inner read fails at once with its own error, and the queued Esc then answers the outer
    // dialog.
    EXPECT_EQ(inner, DosError::notReady);
    EXPECT_FALSE(handler.showing());
}

// A view that cannot be made, as a dialog piece without memory would be.
class Unmade : public View {
public:
    Unmade() : View(Rect(0, 0, 10, 10), 0) {}
    // Refuses command 0 alone, which is the value the creation check passes.
    bool valid(uint16_t command) override { return command != 0; }
};

TEST_F(TkDeviceError, TheApplicationsCreationCheckAsksThePreparedDialog) {
    test::TestApplication app;
    EXPECT_TRUE(app.valid(0));
    auto* unmade = new Unmade;
    // The dialog exists before any error is shown, so a piece that could not be made is found at
    // start-up, when the application asks valid(0).
    handler.dialog()->insert(unmade);
    EXPECT_FALSE(app.valid(0));
    EXPECT_TRUE(app.valid(cmQuitEnd)) << "only the creation check asks it";
    // The last check needs the dialog without this view, to show that the refusal came from it.
    destroy(unmade);
    EXPECT_TRUE(app.valid(0));
}

}  // namespace
}  // namespace toolkit
