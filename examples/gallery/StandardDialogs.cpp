/*
 * Puts a panel of four buttons on the desktop and runs the dialog behind each one. A button
 * carries a command and a help context: runStandardDialog takes the command, standardDialogHint
 * the context. Each dialog is created for one use, shown through runModal and destroyed
 * afterwards, and the file dialog's outcome goes through tell to the standard output and the
 * answer view. The long texts and the pictures are built on first use and kept until the program
 * ends, so that dialogs can be given references and pointers to them.
 */
#include "examples/gallery/StandardDialogs.h"

#include <cstdio>
#include <string>
#include <vector>

#include "examples/gallery/GalleryColours.h"
#include "examples/gallery/GalleryPictures.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/dialogs/AboutBox.h"
#include "toolkit/dialogs/FileDialog.h"
#include "toolkit/dialogs/Helpwindow.h"

namespace gallery {

using namespace toolkit;

namespace {

using namespace colours;

constexpr ScrollBarColours barColours = {white, shadow, shadow, white, ink, shadow};

// The menus' help contexts run from 1220.
constexpr uint16_t hcOpen = 1260;
constexpr uint16_t hcSave = 1261;
constexpr uint16_t hcAbout = 1262;
constexpr uint16_t hcHelp = 1263;

// The cursor's colour works out as 9 xor 9 = 0 on the paper, which is the ink register; a new
// paper colour has to be changed in both roles.
const FileDialogColours fileDialogColours = {
    frameColours,
    {paper, white, shadow, white, shadow, ink, red, shadow, ink, red},
    {shadow, white, blue, white},
    buttonColours,
    // The cursor is drawn by exclusive-or: in the paper's colour it shows black.
    {ink, red, paper, paper, shadow, white},
    barColours,
};

// The two pointers select the vector's range constructor, which makes one std::string from each
// literal. A literal therefore ends at its first zero byte.
std::vector<std::string> lines(std::initializer_list<const char*> text) { return {text.begin(), text.end()}; }

// The lambda runs once, on the first call; later calls return the same vector, so the reference
// stays valid for as long as a help window may use it.
const std::vector<std::string>& helpText() {
    static const std::vector<std::string> text = [] {
        // A hex escape takes in every hex digit that follows it, so a letter from a to f or a
        // digit straight after one would change the character. In the words below the next letter,
        // such as the v after \x8B, ends the escape. Adjacent literals without a comma join into
        // one line, as in the box's top and bottom edges.
        std::vector<std::string> t = lines({
            "\x03The toolkit's standard dialogs",
            "",
            "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
            "\xCD\xCD"
            "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
            "\xBA  Open and Save show the file dialog.      \xBA",
            "\xBA  About shows the about box.               \xBA",
            "\xBA  Help shows this window.                  \xBA",
            "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
            "\xCD\xCD"
            "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
            "",
            "The file dialog",
            "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4",
            "\x10 The drive buttons choose a drive; C: is the whole disk.",
            "\x10 Type a path and press Enter to go there.",
            "\x10 Click a directory twice, or press Enter on it, to open it;",
            "  '..' goes up, '.' reads the same directory again.",
            "\x10 Click a file, or move to it with the arrow keys; a second",
            "  click or Enter chooses it. PgUp, PgDn, Home and End page.",
            "\x10 Names the DOS view cannot show in 8.3 form appear by their",
            "  short aliases (LONG~K3F.TXT) and open the right file.",
            "",
            "The about box",
            "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4",
            "Hold the mouse button on the logo, or press Alt-V, to see",
            "the revision. Quarnel and Warranty show the two long texts,",
            "Print prints the one shown, About goes back.",
            "",
            "Printing",
            "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4",
            "Print sends this text to the default printer: boxes come",
            "out as + - |, letters such as caf\x82, na\x8Bve, M\x81nchen, \x9C 5",
            "and 20\xF8 as themselves. Esc stops printing.",
            "",
            "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
            "\xB3 Key    \xB3 Does   \xB3",
            "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4",
            "\xB3 Tab    \xB3 next   \xB3",
            "\xB3 Esc    \xB3 closes \xB3",
            "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
            "",
        });
        // The numbered lines make the text longer than the window, so that scrolling and page
        // breaks can be tried.
        for (int i = 1; i <= 40; ++i)
            t.push_back("Line " + std::to_string(i) + " of the long part, to scroll and to fill pages.");
        t.emplace_back("\x03- the end -");
        return t;
    }();
    return text;
}

const std::vector<std::string>& makerText() {
    static const std::vector<std::string> text = [] {
        std::vector<std::string> t =
            lines({"\x03Quarnel Publishing", "", "Quarnel makes small programs for the whole family.", ""});
        // Filler up to 30 lines in all: the four above and 26 numbered ones. The loop tests the
        // size, so adding a line above shortens the filler.
        for (int i = 1; t.size() < 30; ++i) t.push_back("Maker's line " + std::to_string(i) + ".");
        return t;
    }();
    return text;
}

const std::vector<std::string>& warrantyText() {
    static const std::vector<std::string> text = [] {
        std::vector<std::string> t = lines({"\x03Warranty", "", "This gallery comes with no warranty at all.", ""});
        // Here the total is 45, which leaves 41 numbered lines after the first four.
        for (int i = 1; t.size() < 45; ++i) t.push_back("Warranty line " + std::to_string(i) + ".");
        return t;
    }();
    return text;
}

// Gives cmCancel without showing the view when there is no desktop or the view reports itself
// invalid, so callers treat a failed start like a cancelled dialog. The view is not destroyed here
// in either case; that stays with the caller.
uint16_t runModal(View* view) {
    if (theDesktop == nullptr || !view->valid(0)) return cmCancel;
    return theDesktop->execView(view);
}

void tell(TextView* answer, const std::string& what) {
    std::printf("gallery: %s\n", what.c_str());
    // Flushed at once, because output to a pipe is buffered and a program reading it would
    // otherwise see the line late.
    std::fflush(stdout);
    // The line on the standard output is written even without an answer view.
    if (answer == nullptr) return;
    answer->setText("\x03" + what);
    answer->drawView();
}

// One function serves both forms: save picks the patterns, the title, the mode and the wording of
// the answer.
void runFileDialog(bool save, TextView* answer) {
    std::vector<std::string> patterns = save ? std::vector<std::string>{"*.TXT"} : std::vector<std::string>{"*.*"};
    auto* dialog = new FileDialog(grey, save ? "Save a File" : "Open a File", fileDialogColours, std::move(patterns),
                                  ".", save ? FileDialog::saveMode : FileDialog::openMode, true, true, {}, !save, true);
    const uint16_t result = runModal(dialog);
    // The directory and file name are read from the dialog itself, so this must come before
    // destroy. They are joined as they come, with no separator put between them.
    if (result == cmOk)
        tell(answer, std::string(save ? "save as " : "open ") + dialog->getDirectory() + dialog->getFileName());
    else
        tell(answer, result == cmNewFile ? "new file" : result == cmFileHelp ? "file dialog help" : "no file chosen");
    destroy(dialog);
}

}  // namespace

// Gives nullptr for a context that is not one of the panel's. Its numbers, 1260 to 1263, lie clear
// of the menus' 1220 to 1235, so the two hint tables can be asked in either order.
const char* standardDialogHint(uint16_t context) {
    switch (context) {
        case hcOpen:
            return "Choose a file to open";
        case hcSave:
            return "Choose a name to save under";
        case hcAbout:
            return "Show the about box";
        case hcHelp:
            return "Read and print a long text";
        default:
            return nullptr;
    }
}

void insertStandardDialogsPanel(Desktop& desktop) {
    auto* d = new Dialog(Rect(10, 318, 290, 95), grey, "Standard dialogs", frameColours);
    const struct {
        const char* title;
        uint16_t command;
        uint16_t help;
    } buttons[] = {{"~O~pen", cmOpenFile, hcOpen},
                   {"~S~ave", cmSaveFile, hcSave},
                   {"~A~bout", cmShowAbout, hcAbout},
                   {"~H~elp", cmShowHelp, hcHelp}};
    int x = 4;
    // Buttons 65 wide are set 68 apart, at x 4, 72, 140 and 208. The last ends at 273 within the
    // panel's 290; a fifth at 276 would run past the edge.
    for (const auto& b : buttons) {
        auto* button = new Button(Rect(x, 8, 65, 32), grey, b.title, b.command, buttonColours, false, 0);
        button->helpCtx = b.help;
        d->insert(button);
        x += 68;
    }
    desktop.insert(d);
}

// The result tells whether the command belonged to the panel, not how the dialog ended: a
// cancelled dialog still gives true. Only the file dialog writes to answer.
bool runStandardDialog(uint16_t command, TextView* answer) {
    switch (command) {
        case cmOpenFile:
        case cmSaveFile:
            runFileDialog(command == cmSaveFile, answer);
            return true;
        case cmShowAbout: {
            // Static because the box is handed bare pointers into the runs, which must outlive it;
            // the pictures are also encoded just once this way. The sizes 200 by 60 and 100 by 100
            // passed below must match those in titlePicture and logoPicture.
            static const RunImage title = titlePicture();
            static const RunImage logo = logoPicture();
            auto* box = new AboutBox("Toolkit Gallery", "The toolkit's makers", "Drawn in code", makerText(),
                                     warrantyText(), "1.00", "(Rev 1)", {title.runs.data(), title.runCount(), 200, 60},
                                     {logo.runs.data(), logo.runCount(), 100, 100});
            runModal(box);
            destroy(box);
            return true;
        }
        case cmShowHelp: {
            auto* help = new Helpwindow(Rect(0, 0, 560, 390), grey, "Gallery Help", frameColours, helpText(),
                                        buttonColours, barColours, {shadow, white, ink, 0, 0}, 3, 0);
            runModal(help);
            destroy(help);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace gallery
