/*
 * Sets up a full-screen toolkit program with a menu bar, a status line and a desktop of sample
 * windows, and answers the commands they send. runGallery prepares the screen, palette and
 * device-error handler, then builds the application and runs its event loop. Each event goes first
 * to the base application; what remains is tried as an item broadcast and then as a command, and a
 * handled command is marked by clearing the event. Results of the demos go to one shared text view
 * in the Controls dialog, which the constructor builds after the desktop it stands on.
 */
#include "examples/gallery/Gallery.h"

#include <array>

#include "examples/gallery/ChoicesDialog.h"
#include "examples/gallery/DeviceErrorDemo.h"
#include "examples/gallery/GalleryColours.h"
#include "examples/gallery/GalleryMenus.h"
#include "examples/gallery/StandardDialogs.h"
#include "platform/Process.h"
#include "platform/video/Graphics.h"
#include "platform/video/Video.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CriticalErrorHandler.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/controls/MenuBar.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/StatusLine.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/Window.h"

namespace gallery {

using namespace toolkit;

namespace {

// Register 10 is the grey of the desktop and the bars, 11 their shadow.
constexpr std::array<uint8_t, 16 * 3> palette = {
    0,  0,  0,  42, 0,  12, 63, 20, 12, 7,  45, 5,  0, 24, 4,  0,  0, 52, 37, 63, 12, 21, 10, 1,
    36, 28, 15, 49, 50, 51, 30, 30, 31, 14, 15, 16, 1, 42, 58, 16, 0, 40, 62, 60, 1,  63, 63, 63,
};

using namespace colours;
constexpr uint16_t hot = 6;
constexpr int barHeight = 30;

// Hints of the gallery's own help contexts.
constexpr uint16_t hcName = 1200;
// These numbers are set as a view's helpCtx and come back to hintText. They must differ from the
// contexts that standardDialogHint and menuHint answer, because those two are asked first.
constexpr uint16_t hcNotes = 1201;
constexpr uint16_t hcMessage = 1202;
constexpr uint16_t hcQuestion = 1203;
constexpr uint16_t hcReading = 1204;
constexpr uint16_t hcScrolling = 1205;
constexpr uint16_t hcCopy = 1206;

// The cursor is drawn by exclusive-or: in the paper's colour it shows black.
constexpr BevelEditorColours editorColours = {ink, red, ink, paper, shadow, white};

const char* const readingText[] = {
    "\x03The toolkit gallery",
    "",
    "This window holds a text scroller and its scroll bar.",
    "Drag the bar's thumb, click its arrows or the trough,",
    "or give this window the focus and use the keys.",
    "",
    "Windows move by their title bar and by F6 with the",
    "arrow keys, Enter to place and Esc to put back.",
    "This one sizes by its bottom-right corner, zooms by",
    "the box on the right and closes by the box on the left.",
    "",
    "The dialog beside it has editors, buttons and text:",
    "Tab and Shift-Tab walk through its controls, Alt and a",
    "hot letter presses a button, Enter the default one.",
    "",
    "Message opens an information box; Question asks a",
    "question and shows the answer in the dialog.",
    "",
    "Alt-X ends the gallery.",
    "",
    "A long line that is wider than the window, so that the text scroller has columns to spare as well.",
    "",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "10",
    "\x03- the end -",
};

// A window that passes the arrow and paging keys to its scroll bar.
class ReadingWindow : public Window {
public:
    using Window::Window;
    // The window has first call on the event. A key it uses up no longer has kind evKeyboard, so
    // the bar gets only the keys the window left over.
    void handleEvent(Event& event) override {
        Window::handleEvent(event);
        if (event.kind == evKeyboard && bar != nullptr) bar->handleEvent(event);
    }
    // Null until openReading sets it, hence the test in handleEvent.
    ScrollBar* bar = nullptr;
};

}  // namespace

// The order matters: the reading lines are filled before openReading hands them to a scroller, and
// the desktop is inserted before the windows and panels that are put on it.
GalleryApp::GalleryApp() {
    setName("Gallery");
    keyBindings.addFront(kbAltX, cmQuit);
    keyBindings.addFront(kbF6, cmMove);
    for (const char* line : readingText) readingLines_.emplace_back(line);

    const int width = Screen::lastColumn() + 1;
    const int lastRow = Screen::lastRow();
    // lastRow is an index, not a height. With lastRow 479 the bar starts at 450 and its 30 rows
    // end at 479.
    auto* bar = new StatusLine(Rect(0, lastRow - (barHeight - 1), width, barHeight), grey, {white, shadow, white, hot});
    insertStatusLine(bar);
    theStatusLine = bar;
    auto* menus = new MenuBar(Rect(0, 0, width, barHeight), galleryMenu(), menuBackground, menuColours);
    insertMenuBar(menus);
    theMenuBar = menus;
    keyBindings.addFront(kbF10, cmMenu);
    // Greyed for good, to show what a disabled command looks like.
    disableCommand(cmNeverEnabled);
    // 1173, the Impossible level. It is disabled long before its radio button exists, so
    // runChoicesDialog has to tell the button about it.
    disableCommand(cmLevelFirst + 3);
    // Fills the rows between the two bars: with lastRow 479 the height is 479 - 60 + 1 = 420,
    // which covers rows 30 to 449.
    insertDesktop(new Desktop(Rect(0, barHeight, width, lastRow - 2 * barHeight + 1), grey));
    openReading();
    insertStandardDialogsPanel(*desktop());
    buildControls();
}

GalleryApp::~GalleryApp() = default;

// Each call adds another window at the same place; one that is already open is neither reused nor
// closed. The constructor calls it once and the Reading button calls it again.
void GalleryApp::openReading() {
    auto* w = new ReadingWindow(Rect(10, 10, 330, 300), grey, "Reading", frameColours);
    w->winFlags = wfClose | wfZoom | wfGrow | wfMove;
    w->helpCtx = hcScrolling;
    // The text scroller paints whole rows only; the paper shows below the last.
    w->client->colour = paper;
    // The sizes below treat the extent as the last coordinate inside the client, which is why the
    // heights add 1. With inside.x at 300 the bar takes columns 285 to 300 and the text columns 0
    // to 283.
    const Point inside = w->client->extent;
    auto* vbar =
        new ScrollBar(Rect(inside.x - 15, 0, 16, inside.y + 1), grey, {white, shadow, shadow, white, ink, shadow});
    // The scroller is given vbar, so the bar has to be made first. The null in the place before it
    // means that there is no second bar.
    auto* text = new TextScroller(Rect(0, 0, inside.x - 16, inside.y + 1), paper, {shadow, white, ink, 0, 0},
                                  readingLines_, nullptr, vbar, 2, 0);
    // Lets the window pass its unused keys on to this bar.
    w->bar = vbar;
    w->insert(text);
    w->insert(vbar);
    desktop()->insert(w);
}

// Keeps two of the views it makes in members: nameField, which Copy name reads, and answer, where
// the demos write their results.
void GalleryApp::buildControls() {
    auto* d = new Dialog(Rect(300, 60, 330, 330), grey, "Controls", frameColours);
    d->insert(new TextView(Rect(10, 8, 60, 20), ink, grey, "Name:", 0));
    nameField = new BevelEditor(Rect(80, 6, 140, 20), paper, editorColours, 1, 16, 2, '\x01', 0, 9);
    nameField->helpCtx = hcName;
    d->insert(nameField);
    d->insert(new TextView(Rect(10, 36, 60, 20), ink, grey, "Notes:", 0));
    auto* notes = new BevelEditor(Rect(80, 34, 220, 52), paper, editorColours, 3, 80, 2, '\x01', 0, 9);
    // The \x01 pair encloses the marked word and is the same character that was given to the
    // editor's constructor.
    notes->setText("Type here: words wrap, \x01marked\x01 text has its own colour.");
    notes->helpCtx = hcNotes;
    d->insert(notes);

    d->insert(new BevelFrame(Rect(8, 96, 298, 62), white, shadow, 2, bevelSunken));
    answer = new TextView(Rect(12, 100, 290, 24), ink, grey, "\x03No question asked yet.", 0);
    d->insert(answer);
    d->insert(new BevelTextView(Rect(12, 128, 290, 26), white, 5, white, shadow,
                                "\x03"
                                "A bevelled text",
                                bevelRaised, 2, 14));

    // Buttons are 90 wide, so the columns at 8, 111 and 214 leave gaps of 13 between them.
    auto addButton = [&](int x, int y, const char* title, uint16_t command, uint16_t hint, bool isDefault) {
        auto* b = new Button(Rect(x, y, 90, 32), grey, title, command, buttonColours, isDefault, 0);
        b->helpCtx = hint;
        d->insert(b);
        return b;
    };
    addButton(8, 168, "~M~essage", cmShowMessage, hcMessage, false);
    addButton(111, 168, "~Q~uestion", cmAskQuestion, hcQuestion, false);
    addButton(214, 168, "~R~eading", cmOpenReading, hcReading, false);
    addButton(8, 210, "~C~opy name", cmCopyName, hcCopy, false);
    // The only button here made as the default one, so Enter in this dialog means Exit.
    addButton(214, 210, "E~x~it", cmQuit, 5, true);
    desktop()->insert(d);
    // Done after the dialog is on the desktop, so that typing starts in the name field.
    nameField->select();
}

// The base class goes first and may use the event up; only what it leaves is looked at here.
// Broadcasts that belong to no item, and events of other kinds, end at the evCommand test.
void GalleryApp::handleEvent(Event& event) {
    Application::handleEvent(event);
    if (event.kind == evBroadcast && noteItemBroadcast(event.code)) return;
    if (event.kind != evCommand) return;
    // Commands the menus sent carry the bar; with the option on they beep.
    // (Only compared: another command's info may point at a view long gone.)
    const bool fromMenu = event.info == menuBarView();
    // Clears the event if the command was one of the gallery's own, which the next line relies on.
    handleCommand(event);
    // evNothing means the command was handled. The command that switches the beep is left out, so
    // turning the option on makes no sound itself.
    if (event.kind == evNothing && fromMenu && beepOnCommands_ && event.code != cmBeepOnCommands) beep();
}

void GalleryApp::paintDesktop(uint16_t colourIndex) {
    desktop()->colour = colourIndex;
    desktop()->drawView();
}

// Tries the standard dialogs first, then the menu demos, then the buttons of the Controls dialog.
// Handled cases clear the event before they start their work, so it is already used up while a
// dialog runs. An unknown command passes through all three with its event untouched, and the
// caller can tell the difference by that.
void GalleryApp::handleCommand(Event& event) {
    // Reports whether the code was one of its own; the event is cleared here on its behalf, after
    // the dialog has ended.
    if (runStandardDialog(event.code, answer)) {
        clearEvent(event);
        return;
    }
    const uint16_t command = event.code;
    switch (command) {
        case cmChoices:
            clearEvent(event);
            runChoicesDialog(answer);
            return;
        case cmBeepOnCommands:
            clearEvent(event);
            beepOnCommands_ = !beepOnCommands_;
            return;
        case cmDesktopGrey:
        case cmDesktopPaper:
        case cmDesktopBlue:
        case cmDesktopBlack:
        case cmDesktopWhite: {
            clearEvent(event);
            // Indexed by the distance from cmDesktopGrey, so the colours must stand in the order
            // of the command numbers, and those must follow each other without gaps. A new shade
            // needs its place in both.
            constexpr uint16_t shades[] = {grey, paper, blue, ink, white};
            paintDesktop(shades[command - cmDesktopGrey]);
            return;
        }
        case cmFailingDirectory:
            clearEvent(event);
            listWithDriveNotReady(answer);
            return;
        case cmFailingRead:
            clearEvent(event);
            readWithReadFault(answer);
            return;
        case cmPrinterNotReady:
            clearEvent(event);
            printWithPrinterNotReady(answer);
            return;
        default:
            break;
    }
    switch (event.code) {
        case cmShowMessage:
            clearEvent(event);
            messageBox("This is an information box. Press Enter, Esc or click Ok to close it.",
                       mfInformation | mfOkButton);
            break;
        case cmAskQuestion: {
            clearEvent(event);
            const uint16_t reply =
                messageBox("Do you like what you see?", mfConfirmation | mfYesButton | mfNoButton | mfCancelButton);
            if (answer != nullptr) {
                // Any reply other than yes or no counts as cancelled, so closing the box without
                // choosing needs no case of its own.
                answer->setText(reply == cmYes  ? "\x03You said yes."
                                : reply == cmNo ? "\x03You said no."
                                                : "\x03You cancelled.");
                answer->drawView();
            }
            break;
        }
        case cmOpenReading:
            clearEvent(event);
            openReading();
            break;
        case cmCopyName:
            clearEvent(event);
            // Both pointers belong to views in the Controls dialog. An empty field is replaced by
            // a fixed text, so that the answer line still shows that the button worked.
            if (answer != nullptr && nameField != nullptr) {
                answer->setText("\x03" +
                                (nameField->text().empty() ? std::string("(no name typed)") : nameField->text()));
                answer->drawView();
            }
            break;
        default:
            break;
    }
}

// The two helpers return null for a context they don't know, which passes the question on to the
// switch, and the base class answers whatever is left.
std::string_view GalleryApp::hintText(uint16_t context) {
    if (const char* hint = standardDialogHint(context)) return hint;
    if (const char* hint = menuHint(context)) return hint;
    switch (context) {
        case hcName:
            return "Type a name of up to 16 letters";
        case hcNotes:
            return "Type notes over three lines";
        case hcMessage:
            return "Show an information box";
        case hcQuestion:
            return "Ask a question with three answers";
        case hcReading:
            return "Open another reading window";
        case hcCopy:
            return "Show the typed name in the box above";
        case hcScrolling:
            return "Scroll with the arrow keys, PgUp, PgDn, Home and End";
        default:
            return Application::hintText(context);
    }
}

std::string_view GalleryApp::defaultHint() { return "Toolkit gallery: windows, dialogs and controls"; }

// Loads 16 registers from 16 * 3 bytes, three to a register; the array's size and the count here
// must change together.
void loadGalleryPalette() { platform::gfx::setPalette(0, 16, palette.data()); }

// The screen is made outside the callback and so outlives the application, which draws on it until
// its destructor has finished.
int runGallery() {
    Screen screen;
    return platform::runProgram([&] {
        screen.setMode(platform::modeVga16, 0);
        // Comes after the mode is set, since setting a VGA mode loads the default colours over
        // whatever was there.
        loadGalleryPalette();
        {
            // Ready before anything can fail: a printer that is off or a
            // directory that cannot be read is answered here.
            CriticalErrorHandler deviceErrors;
            deviceErrors.setColours(grey, {white, shadow, white, paper, 0, ink, 1});
            // Declared after deviceErrors and therefore destroyed before it, so the handler also
            // covers the application's shutdown.
            GalleryApp app;
            showPointer();
            // The application is made visible and drawn once by hand before execute starts taking
            // events.
            app.setState(stVisible, true, false);
            app.drawView();
            app.execute();
        }
        while (pointerShowCount() > 0) hidePointer();
        return 0;
    });
}

}  // namespace gallery
