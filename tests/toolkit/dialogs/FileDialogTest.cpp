// The file dialog over small directory trees on the host, run modally on
// a headless desktop and driven by keys and clicks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/DosFileSystem.h"
#include "tests/platform/dos/TempTree.h"
#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/ControlItem.h"
#include "toolkit/controls/CriticalErrorHandler.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/core/Client.h"
#include "toolkit/dialogs/DriveButtonGroup.h"
#include "toolkit/dialogs/FileDialog.h"

namespace toolkit {
namespace {

// Made before the machine, so the DOS view starts in the tree.
class InTree {
protected:
    dostest::TempTree tree;
};

const FileDialogColours colours = {
    {15, 8, 15, 1, 8},    {7, 15, 8, 15, 8, 0, 4, 8, 0, 4},
    {15, 8, 1, 14},       {15, 8, 0, 4, 8, 0, 0},
    {0, 1, 15, 0, 8, 15}, {15, 8, 8, 15, 0, 8},
};

class FileDialogTest : public InTree, public test::DeskFixture {
protected:
    FileDialogTest() {
        // Every message box is recorded and answered at once.
        root.onGetEvent = [this](Event& e) {
            // A run the input did not end fails instead of waiting forever.
            if (host().nowUs() > 600 * test::tickUs && !timedOut) {
                timedOut = true;
                ADD_FAILURE() << "the dialog did not end";
                e = Event{};
                e.kind = evCommand;
                e.code = cmCancel;
                return;
            }
            auto* box = dynamic_cast<Dialog*>(theModalView);
            if (box == nullptr || box == dialog) return;
            for (View* v = box->client->first; v != nullptr; v = v->next)
                if (auto* text = dynamic_cast<Editor*>(v)) messages.push_back(text->text());
            e = Event{};
            e.kind = evKeyboard;
            e.code = kbEsc;
        };
    }
    ~FileDialogTest() override {
        if (dialog != nullptr) destroy(dialog);
    }

    FileDialog* open(std::vector<std::string> patterns = {"*.RBS"}, bool extensions = false,
                     std::string_view start = ".", FileDialog::Mode mode = FileDialog::openMode,
                     std::string_view startName = {}) {
        dialog = new FileDialog(10, "Open", colours, std::move(patterns), start, mode, extensions, false, startName,
                                true, true);
        return dialog;
    }
    // Runs the dialog with the injected input; its end command.
    uint16_t run() {
        const uint16_t result = desk->execView(dialog);
        return result;
    }
    static std::vector<std::string> names(const DirEntryList& list) {
        std::vector<std::string> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(list[i].text);
        return out;
    }
    // The tree's root as the DOS view names it, with its backslash.
    std::string home() {
        std::string path;
        machine().dos().makeAbsolute(".", path);
        return path + "\\";
    }
    // Keys by scan code and character, one per tick from `tick` on.
    void type(const std::string& text, int tick) {
        static const char* const rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
        static const int firstScan[] = {0x02, 0x10, 0x1E, 0x2C};
        for (const char c : text) {
            int scan = 0;
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (int r = 0; r < 4; ++r)
                if (const char* at = std::strchr(rows[r], lower); at != nullptr && lower != 0)
                    scan = firstScan[r] + static_cast<int>(at - rows[r]);
            if (c == '.') scan = 0x34;
            press(scan, c, tick++);
        }
    }
    void enter(int tick) { press(0x1C, '\r', tick); }

    FileDialog* dialog = nullptr;
    std::vector<std::string> messages;
    bool timedOut = false;
};

TEST_F(FileDialogTest, ListsDirectoriesAndTheFilesOfThePatternsSorted) {
    tree.file("A.RBS");
    tree.file("B.RBS");
    tree.file("README.TXT");
    tree.file("c.rbs");
    tree.file("NOEXT");
    tree.dir("SUB");
    tree.dir("ART");
    struct Case {
        std::vector<std::string> patterns;
        bool extensions;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {{"*.RBS"}, false, {"A", "B", "C"}},
        {{"*.RBS"}, true, {"A.RBS", "B.RBS", "C.RBS"}},
        {{"*.TXT", "*.RBS"}, true, {"A.RBS", "B.RBS", "C.RBS", "README.TXT"}},
        {{"*."}, false, {"NOEXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patterns.front());
        open(c.patterns, c.extensions);
        EXPECT_EQ(dialog->getDirectory(), home());
        EXPECT_EQ(names(dialog->directoryList), (std::vector<std::string>{".", "..", "ART", "SUB"}));
        EXPECT_EQ(names(dialog->fileList), c.files);
        // The first file is the name, and the file list has the focus.
        EXPECT_EQ(dialog->getFileName(), c.files.front());
        EXPECT_EQ(dialog->fileEditor->text(), c.files.front());
        EXPECT_EQ(dialog->client->current, dialog->filePicks);
        destroy(dialog);
        dialog = nullptr;
    }
}

TEST_F(FileDialogTest, TheButtonsStandByTheFormAndTheOptionalOnes) {
    struct Case {
        FileDialog::Mode mode;
        bool newFile;
        bool help;
        std::vector<std::pair<std::string, int>> buttons;  // title and y
        uint16_t pathHelp;
    };
    const Case cases[] = {
        {FileDialog::openMode, false, false, {{"~O~pen", 80}, {"~C~ancel", 131}}, 1012},
        {FileDialog::openMode, false, true, {{"~O~pen", 80}, {"~C~ancel", 131}, {"~H~elp", 182}}, 1012},
        {FileDialog::openMode,
         true,
         true,
         {{"~O~pen", 80}, {"~C~ancel", 131}, {"~N~ew File", 182}, {"~H~elp", 233}},
         1012},
        // Save has no New File, and more room between its buttons.
        {FileDialog::saveMode, true, true, {{"~S~ave", 80}, {"~C~ancel", 152}, {"~H~elp", 224}}, 1013},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.size());
        dialog = new FileDialog(10, "Files", colours, {"*.RBS"}, ".", c.mode, false, false, {}, c.newFile, c.help);
        std::vector<std::pair<std::string, int>> seen;
        for (View* v = dialog->client->first; v != nullptr; v = v->next)
            if (auto* b = dynamic_cast<Button*>(v)) {
                seen.emplace_back(b->title, b->origin.y);
                EXPECT_EQ(b->origin.x, 370);
            }
        EXPECT_EQ(seen, c.buttons);
        EXPECT_EQ(dialog->pathEditor->helpCtx, c.pathHelp);
        // The editors stand on the dialog's background like their labels;
        // word 2 of their colours (8 here) is not theirs to paint with.
        EXPECT_EQ(dialog->pathEditor->colour, 10);
        EXPECT_EQ(dialog->fileEditor->colour, 10);
        destroy(dialog);
        dialog = nullptr;
    }
}

TEST_F(FileDialogTest, TheStartingFocusFollowsWhatThereIs) {
    tree.dir("EMPTY");
    tree.dir("ONLYDIRS/X");
    open({"*.RBS"}, false, "EMPTY", FileDialog::openMode, "GIVEN");
    EXPECT_EQ(dialog->client->current, dialog->fileEditor);
    EXPECT_EQ(dialog->fileEditor->text(), "GIVEN");
    destroy(dialog);
    open({"*.RBS"}, false, "ONLYDIRS");
    EXPECT_EQ(dialog->client->current, dialog->directoryPicks);
    EXPECT_EQ(dialog->getFileName(), "");
    destroy(dialog);
    // An empty directory still lists '.' and '..'.
    open({"*.RBS"}, false, "EMPTY");
    EXPECT_EQ(dialog->client->current, dialog->directoryPicks);
    destroy(dialog);
    dialog = nullptr;
}

TEST_F(FileDialogTest, EnterInTheNameEditorUpperCasesAndEndsAndADottedNameIsRefused) {
    tree.file("A.RBS");
    tree.file("B.RBS");
    open();
    dialog->fileEditor->select();
    dialog->fileEditor->setText("");
    type("a.rbs", 1);
    enter(6);
    // After the refusal the name is typed again, plainly.
    for (int i = 0; i < 5; ++i) press(0x0E, 8, 8 + i);  // Backspace
    type("b", 14);
    enter(15);
    EXPECT_EQ(run(), cmOk);
    EXPECT_EQ(messages, std::vector<std::string>{"Invalid characters in file name."});
    EXPECT_EQ(dialog->getFileName(), "B");
    EXPECT_EQ(dialog->fileEditor->text(), "B");
}

TEST_F(FileDialogTest, TheOpenButtonTakesTheNameAsTyped) {
    tree.file("A.RBS");
    open();
    dialog->fileEditor->select();
    dialog->fileEditor->setText("");
    type("b", 1);
    press(0x18, 0, 3, host::modLeftAlt);  // Alt-O
    EXPECT_EQ(run(), cmOk);
    EXPECT_EQ(dialog->getFileName(), "b");
}

TEST_F(FileDialogTest, CancelAndNewFileReportNoName) {
    tree.file("A.RBS");
    open();
    press(0x01, 0x1B, 1);  // Esc
    EXPECT_EQ(run(), cmCancel);
    EXPECT_EQ(dialog->getFileName(), "");
    destroy(dialog);
    open();
    press(0x31, 0, 1, host::modLeftAlt);  // Alt-N
    EXPECT_EQ(run(), cmNewFile);
    EXPECT_EQ(dialog->getFileName(), "");
}

TEST_F(FileDialogTest, DotsInTheDirectoryListStayOrGoUp) {
    tree.dir("SUB/DEEPER");
    tree.file("SUB/X.RBS");
    open({"*.RBS"}, false, "SUB");
    const std::string sub = home() + "SUB\\";
    EXPECT_EQ(dialog->getDirectory(), sub);
    // '.' reads the same directory again and sees what came since.
    tree.file("SUB/Y.RBS");
    ASSERT_EQ(dialog->directoryList[0].text, ".");
    dialog->directoryPicks->setFocused(0);
    message(dialog, evBroadcast, cmListItemChosen, dialog->directoryPicks);
    EXPECT_EQ(dialog->getDirectory(), sub);
    EXPECT_EQ(names(dialog->fileList), (std::vector<std::string>{"X", "Y"}));
    // '..' goes up.
    ASSERT_EQ(dialog->directoryList[1].text, "..");
    dialog->directoryPicks->setFocused(1);
    message(dialog, evBroadcast, cmListItemChosen, dialog->directoryPicks);
    EXPECT_EQ(dialog->getDirectory(), home());
    EXPECT_EQ(dialog->pathEditor->text(), home().size() > 33 ? dialog->shownPath : home());
}

TEST_F(FileDialogTest, TypedPathsMoveOrAreRefusedAndLongOnesAreShortened) {
    tree.dir("ALPHABET/BRAVOCHA/CHARLIEX/DELTAXXX");
    tree.file("ALPHABET/BRAVOCHA/CHARLIEX/DELTAXXX/Q.RBS");
    open();
    dialog->pathEditor->select();
    struct Step {
        std::string typed;
        std::string directory;  // where the dialog is afterwards
        const char* message;
    };
    const std::string deep = home() + "ALPHABET\\BRAVOCHA\\CHARLIEX\\DELTAXXX\\";
    const Step steps[] = {
        {"alphabet\\bravocha\\charliex\\deltaxxx", deep, nullptr}, {"NOSUCH", deep, nullptr},
        {"it's", deep, "Invalid characters in directory name."},   {"Q:\\", deep, nullptr},
        {"..\\..", home() + "ALPHABET\\BRAVOCHA\\", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        messages.clear();
        dialog->pathEditor->select();
        dialog->pathEditor->setText(s.typed);
        Event e;
        e.kind = evKeyboard;
        e.code = kbEnter;
        dialog->handleEvent(e);
        EXPECT_EQ(e.kind, evNothing);
        EXPECT_EQ(dialog->getDirectory(), s.directory);
        EXPECT_EQ(messages, s.message ? std::vector<std::string>{s.message} : std::vector<std::string>{});
        // The editor shows the (unchanged or new) place, shortened when
        // long; refused characters stay for the user to mend.
        EXPECT_EQ(dialog->pathEditor->text(), s.message ? s.typed : dialog->shownPath);
        EXPECT_LE(dialog->shownPath.size(), 33u);
    }
    EXPECT_GT(deep.size(), 33u);
}

TEST_F(FileDialogTest, LongAndClashingHostNamesAppearByTheirAliasesAndOpenTheirFile) {
    tree.file("a very long name.rbs", "first");
    tree.file("a very long other.rbs", "second");
    tree.file("Twin.rbs", "upper");
    tree.file("twin.rbs", "lower");
    tree.dir("Long Directory Name");
    open({"*.RBS"}, true);
    const std::vector<std::string> files = names(dialog->fileList);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(names(dialog->directoryList), (std::vector<std::string>{".", "..", "LONG~V01"}));
    // Each listed name leads to its own host file.
    std::vector<std::string> contents;
    for (const std::string& name : files) {
        std::string host;
        ASSERT_EQ(machine().dos().hostPath(dialog->getDirectory() + name, host), platform::DosError::none) << name;
        contents.push_back(tree.read(std::filesystem::path(host).filename().string()));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "lower", "second", "upper"}));
    // The long directory opens by its alias.
    dialog->directoryPicks->setFocused(2);
    message(dialog, evBroadcast, cmListItemChosen, dialog->directoryPicks);
    EXPECT_EQ(dialog->getDirectory(), home() + "LONG~V01\\");
}

TEST_F(FileDialogTest, ADirectoryThatCannotBeReadLeavesTheDialogWhereItWas) {
    tree.dir("SUB");
    tree.file("A.RBS");
    open();
    const std::vector<std::string> before = names(dialog->fileList);
    auto unchanged = [&] {
        EXPECT_EQ(dialog->getDirectory(), home());
        EXPECT_EQ(names(dialog->fileList), before);
        EXPECT_EQ(dialog->pathEditor->text(), dialog->shownPath);
    };
    // Access denied to the listing of SUB (the NUL check is the first search).
    machine().dos().injectFault(platform::DosCall::findFirst, 2, {EACCES, 1});
    EXPECT_FALSE(dialog->changeDirectory(home() + "SUB"));
    EXPECT_EQ(messages, std::vector<std::string>{"The directory cannot be read."});
    unchanged();

    // A disk that fails mid-listing goes through the device-error dialog,
    // answered Retry and then Cancel; it says it all, no box follows.
    {
        CriticalErrorHandler handler;
        messages.clear();
        std::vector<uint16_t> answers = {cmYes, cmCancel};
        int asked = 0;
        root.onGetEvent = [&](Event& e) {
            if (theModalView != handler.dialog() || asked == 2) return;
            e = Event{};
            e.kind = evCommand;
            e.code = answers[static_cast<size_t>(asked++)];
        };
        machine().dos().injectFault(platform::DosCall::findFirst, 2, {EIO, 2});
        EXPECT_FALSE(dialog->changeDirectory(home() + "SUB"));
        EXPECT_EQ(asked, 2);
        EXPECT_TRUE(messages.empty());
        unchanged();
    }

    // A typed directory that is not there is simply refused.
    messages.clear();
    EXPECT_FALSE(dialog->changeDirectory(home() + "GONE"));
    EXPECT_TRUE(messages.empty());
    unchanged();
    EXPECT_TRUE(dialog->changeDirectory(home() + "SUB"));
}

// A directory the list shows that vanished before it was chosen: the user
// is told, and the lists are read again without it.
TEST_F(FileDialogTest, AListedDirectoryThatVanishedIsReportedAndDropped) {
    tree.dir("GONE");
    tree.dir("SUB");
    tree.file("A.RBS");
    open();
    ASSERT_EQ(names(dialog->directoryList), (std::vector<std::string>{".", "..", "GONE", "SUB"}));
    std::filesystem::remove(tree.root() / "GONE");
    dialog->directoryPicks->setFocused(2);
    message(dialog, evBroadcast, cmListItemChosen, dialog->directoryPicks);
    EXPECT_EQ(messages, std::vector<std::string>{"The directory cannot be read."});
    EXPECT_EQ(dialog->getDirectory(), home());
    EXPECT_EQ(names(dialog->directoryList), (std::vector<std::string>{".", "..", "SUB"}));
    EXPECT_EQ(names(dialog->fileList), std::vector<std::string>{"A"});
}

// A folder with a long host name is shown and entered under its alias.
// Folders with like names coming and going beside it (other programs' work
// folders in /tmp) must not turn that alias into another folder's or none.
TEST_F(FileDialogTest, AFolderShownUnderAnAliasStaysItsOwnWhileSiblingsComeAndGo) {
    tree.dir("gallerywindow-Kx81Qz/SUB");
    tree.file("gallerywindow-Kx81Qz/SUB/ONE.RBS");
    open();
    ASSERT_EQ(dialog->directoryList.size(), 3u);
    const std::string alias = dialog->directoryList[2].text;
    dialog->directoryPicks->setFocused(2);
    message(dialog, evBroadcast, cmListItemChosen, dialog->directoryPicks);
    ASSERT_EQ(dialog->getDirectory(), home() + alias + "\\");
    ASSERT_EQ(names(dialog->directoryList), (std::vector<std::string>{".", "..", "SUB"}));
    for (const char* sibling : {"gallerywindow-0abcde", "gallerywindow-AAAAAA", "gallerywindow-Kx81Qy"})
        tree.dir(sibling);
    std::filesystem::remove(tree.root() / "gallerywindow-AAAAAA");
    dialog->directoryPicks->setFocused(2);
    message(dialog, evBroadcast, cmListItemChosen, dialog->directoryPicks);
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(dialog->getDirectory(), home() + alias + "\\SUB\\");
    EXPECT_EQ(names(dialog->fileList), std::vector<std::string>{"ONE"});
}

TEST_F(FileDialogTest, BrowsingOddTreesChangesNothingOnDisk) {
    tree.dir("SUB/INNER");
    tree.file("SUB/A.RBS");
    tree.file("with space.rbs");
    tree.file("odd?name*.rbs");
    std::filesystem::create_symlink("LOOP", tree.root() / "LOOP");  // points at itself
    std::filesystem::create_symlink("nowhere.rbs", tree.root() / "DANGLE.RBS");
    std::filesystem::create_directory_symlink(".", tree.root() / "SUB/SELF");  // a cycle through a directory
    auto snapshot = [&] {
        std::vector<std::string> all;
        for (auto it = std::filesystem::recursive_directory_iterator(tree.root());
             it != std::filesystem::recursive_directory_iterator(); ++it) {
            std::error_code ec;
            const auto when = std::filesystem::last_write_time(it->path(), ec);
            all.push_back(it->path().string() + " " + std::to_string(ec ? 0 : when.time_since_epoch().count()));
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<std::string> before = snapshot();
    open({"*.RBS"}, true);
    // The two odd names appear by aliases; the loop and the dangling link not at all.
    EXPECT_EQ(dialog->fileList.size(), 2u);
    EXPECT_EQ(names(dialog->directoryList), (std::vector<std::string>{".", "..", "SUB"}));
    EXPECT_TRUE(dialog->changeDirectory("SUB"));
    EXPECT_TRUE(dialog->changeDirectory("SELF"));
    EXPECT_TRUE(dialog->changeDirectory(".."));
    EXPECT_TRUE(dialog->changeDirectory(home() + "SUB\\INNER"));
    EXPECT_EQ(snapshot(), before);

    // The directory shown goes away while the dialog is open.
    std::filesystem::remove(tree.root() / "SUB/INNER");
    EXPECT_FALSE(dialog->changeDirectory("."));
    EXPECT_EQ(dialog->getDirectory(), home() + "SUB\\INNER\\");
    EXPECT_TRUE(dialog->changeDirectory(".."));
    EXPECT_EQ(dialog->getDirectory(), home() + "SUB\\");
}

TEST_F(FileDialogTest, TheDriveRowShowsTheDrivesAndItsButtonMovesThere) {
    tree.dir("SUB");
    open({"*.RBS"}, false, "SUB");
    const std::string letters = machine().dos().driveLetters();
    ASSERT_FALSE(letters.empty());
    int buttons = 0;
    RadioButton* c = nullptr;
    for (View* v = dialog->driveGroup->first; v != nullptr; v = v->next) {
        auto* b = dynamic_cast<RadioButton*>(v);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->title, std::string("~") + letters[static_cast<size_t>(buttons)] + "~:");
        if (b->title == "~C~:") c = b;
        ++buttons;
    }
    EXPECT_EQ(buttons, std::min<int>(static_cast<int>(letters.size()), 6));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 1);
    // C:'s own current directory is where the program started: the tree.
    message(dialog, evBroadcast, c->command, dialog->driveGroup);
    EXPECT_EQ(dialog->getDirectory(), home());
}

TEST_F(FileDialogTest, APickedFileEndsTheDialogWithItsName) {
    tree.dir("SUB");
    tree.file("SUB/ONE.RBS");
    tree.file("SUB/TWO.RBS");
    open();
    // Placed (centred) on the desktop first, so that its lists are where
    // the clicks go.
    desk->insert(dialog);
    desk->drawView();
    // Into SUB with two clicks on its row (the third: '.', '..', SUB),
    // then Down and Enter in the file list.
    const Point list = dialog->directoryPicks->makeGlobal(Point(0, 0));
    const int x = list.x + 30;
    const int y = list.y + 4 + 2 * 17 + 5;
    press(0x0F, '\t', 1, host::modLeftShift);  // Shift-Tab to the directories
    click(x, y, 3);
    click(x, y, 6);
    press(0x50, 0, 10, 0, true);  // Down
    enter(11);
    EXPECT_EQ(run(), cmOk);
    EXPECT_EQ(dialog->getDirectory(), home() + "SUB\\");
    EXPECT_EQ(dialog->getFileName(), "TWO");
}

}  // namespace
}  // namespace toolkit
