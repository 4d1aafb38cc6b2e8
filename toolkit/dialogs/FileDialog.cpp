/*
 * Builds a file dialog and keeps its path, its two lists and its editors in step. The constructor
 * makes the start directory absolute and reads it, then builds the views and chooses the first
 * focus. Later moves go through changeDirectory, which reads into temporary lists and replaces the
 * shown state only after the whole read has succeeded. handleEvent turns Enter, drive buttons and
 * list notices into such moves or into a posted cmOk, and idle broadcasts copy the file editor
 * into fileName, from which the caller gets the name.
 */
#include "toolkit/dialogs/FileDialog.h"

#include <algorithm>
#include <cctype>

#include "platform/Session.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosNames.h"
#include "toolkit/controls/ControlGroup.h"
#include "toolkit/controls/CriticalErrorHandler.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/dialogs/DriveButtonGroup.h"
#include "toolkit/dialogs/FileNames.h"

namespace toolkit {

namespace {

// Also bounds the command range that handleEvent accepts: with 6 buttons the commands run from
// cmFirstDrive, 3324, to 3329.
constexpr int maxDriveButtons = 6;
constexpr int driveButtonWidth = 45;
constexpr int listRows = 10;
constexpr uint16_t informationBox = mfInformation | mfOkButton;

// The cast to unsigned char matters: toupper is undefined for negative values, which a signed char
// gives for bytes from 0x80 up.
std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

platform::DosFileSystem& dos() { return platform::currentDos(); }

}  // namespace

FileDialog::FileDialog(uint16_t background, std::string_view titleText, const FileDialogColours& colours,
                       std::vector<std::string> filePatterns, std::string_view startDirectory, Mode dialogMode,
                       bool withExtensions, bool beepOnFailure, std::string_view startFileName, bool newFileButton,
                       bool helpButton)
    : Dialog(Rect(1, 1, 480, 340), background, titleText, colours.frame),
      patterns(std::move(filePatterns)),
      mode(dialogMode),
      extensions(withExtensions),
      beep(beepOnFailure) {
    setName("FileDialog");
    eventMask |= evBroadcast;
    options |= opCentreX | opCentreY;
    // The position of a letter in this string ties everything about a drive together: letter i
    // belongs to button i and to command cmFirstDrive + i.
    driveLetters = dos().driveLetters();

    std::string absolute;
    // A start directory that cannot be resolved leaves currentPath empty. The dialog still opens,
    // with empty lists, no drive marked and an empty path editor.
    if (dos().makeAbsolute(std::string(startDirectory), absolute) == platform::DosError::none) {
        currentPath = absolute;
        if (currentPath.empty() || currentPath.back() != '\\') currentPath += '\\';
    }

    const uint16_t labelInk = colours.editors[1];
    const bool save = mode == saveMode;
    auto label = [&](int x, int y, int width, std::string_view text) {
        insert(new TextView(Rect(x, y, width, 20), labelInk, background, text, 0));
    };
    label(20, 9, 60, "Drives:");
    // Needs driveLetters and currentPath, both set above, to make the buttons and mark the current
    // one.
    addDriveButtons(background, colours);

    // Called from a constructor, this runs FileDialog's own version even when the object is of a
    // derived class that overrides it.
    readDirectory();

    // The editors stand on the dialog's own background, as the labels beside
    // them do: the dark word 2 of the editor colours left their text unreadable.
    label(20, 39, 60, "Path:");
    pathEditor = new BevelEditor(Rect(95, 39, 270, 21), background, colours.editors, 1, 35, 2, '\x01', 0, 9);
    pathEditor->helpCtx = save ? 1013 : 1012;
    shownPath = shortenedPath(currentPath);
    pathEditor->setText(shownPath);
    insert(pathEditor);

    label(20, 69, 60, "File:");
    fileEditor =
        new BevelEditor(Rect(95, 69, extensions ? 104 : 72, 21), background, colours.editors, 1, 20, 2, '\x01', 0, 9);
    fileEditor->helpCtx = save ? 1011 : 1010;
    insert(fileEditor);

    label(10, 100, 140,
          "\x03"
          "Directories");
    auto* directoryBar = new ScrollBar(Rect(132, 120, 14, 174), background, colours.scrollBars);
    directoryBar->options |= opPostProcess;
    // The pick list is given the address of directoryList, as the other one is of fileList. Both
    // are members whose contents are replaced in place, so the pointers hold for the dialog's
    // life.
    directoryPicks =
        new PickList(Rect(20, 120, 110, 174), background, colours.lists, &directoryList, listRows, directoryBar);
    directoryPicks->helpCtx = save ? 1009 : 1008;
    insert(directoryPicks);
    insert(directoryBar);

    label(185, 100, 140,
          "\x03"
          "Files");
    auto* fileBar = new ScrollBar(Rect(312, 120, 14, 174), background, colours.scrollBars);
    fileBar->options |= opPostProcess;
    filePicks = new PickList(Rect(200, 120, 110, 174), background, colours.lists, &fileList, listRows, fileBar);
    filePicks->helpCtx = save ? 1007 : 1006;
    insert(filePicks);
    insert(fileBar);

    auto button = [&](int y, std::string_view caption, uint16_t command, bool isDefault, uint16_t help) {
        auto* b = new Button(Rect(370, y, 85, 32), background, caption, command, colours.buttons, isDefault, 0);
        b->helpCtx = help;
        insert(b);
    };
    // The gap between buttons, each 32 high. Opening puts them at 80, 131, 182 and 233; saving,
    // which has no New File, at 80, 152 and 224. A button left out takes no room, as y advances
    // only for those added.
    const int g = save ? 40 : 19;
    button(80, save ? "~S~ave" : "~O~pen", cmOk, true, save ? 1017 : 1016);
    int y = 112 + g;
    button(y, "~C~ancel", cmCancel, false, 1018);
    if (!save && newFileButton) {
        y += 32 + g;
        button(y, "~N~ew File", cmNewFile, false, 1015);
    }
    if (helpButton) {
        y += 32 + g;
        button(y, "~H~elp", cmFileHelp, false, 1002);
    }

    // The first focus goes to the most useful place: a given name in the editor, otherwise the
    // first list that has entries, and the empty file editor when neither has. A given name is
    // taken as it is, without looking for it in the list.
    if (!startFileName.empty()) {
        fileName.assign(startFileName);
        putIntoEditor(fileEditor, fileName);
        fileEditor->select();
    } else if (!fileList.empty()) {
        takeFocusedFile();
        filePicks->select();
    } else if (!directoryList.empty()) {
        directoryPicks->select();
    } else {
        fileEditor->select();
    }
}

FileDialog::~FileDialog() = default;

void FileDialog::addDriveButtons(uint16_t background, const FileDialogColours& colours) {
    const int drives = static_cast<int>(driveLetters.size());
    driveGroup = new DriveButtonGroup(Rect(95, 8, driveButtonWidth * drives, 20), background, colours.radioButtons[1],
                                      colours.radioButtons[2], colours.editors[1]);
    RadioButton* pressed = nullptr;
    // An empty path gives 0, which matches no drive letter, so no button is pressed.
    const char currentDrive = currentPath.empty() ? 0 : currentPath.front();
    for (int i = 0; i < std::min(drives, maxDriveButtons); ++i) {
        const char letter = driveLetters[static_cast<size_t>(i)];
        const std::string caption = std::string("~") + letter + "~:";
        auto* b = new RadioButton(Rect(driveButtonWidth * i, 0, driveButtonWidth, 20), background, colours.radioButtons,
                                  caption, static_cast<uint16_t>(cmFirstDrive + i), 0, 0);
        driveGroup->insert(b);
        if (letter == currentDrive) pressed = b;
    }
    if (pressed != nullptr) {
        pressed->press(false);
        message(driveGroup, evBroadcast, cmItemPressed, pressed);
        pressed->select();
    }
    driveGroup->helpCtx = 1014;
    insert(driveGroup);
}

// Both output lists stay untouched until the search has ended properly, so a caller that gets
// false still has its old contents.
bool FileDialog::readInto(const std::string& path, DirEntryList& directories, DirEntryList& files) {
    using platform::DosError;
    // One search finds every entry: the directories, and the files that the
    // patterns then pick in their order (a second search per pattern would
    // ask the host about every file again, which a large directory feels).
    std::vector<std::string> directoryNames;
    std::vector<std::string> otherNames;
    platform::FindData found;
    DosError e = dos().findFirst(path + "*.*", platform::attrDirectory, found);
    // e serves as loop condition and as result: after the loop it tells why the search stopped.
    for (; e == DosError::none; e = dos().findNext(found)) {
        if (found.attribute & platform::attrDirectory)
            directoryNames.push_back(found.name);
        else if (!(found.attribute & platform::attrDevice))
            otherNames.push_back(found.name);
    }
    // A search ends with "no more files" (or finds nothing at all); anything
    // else is a directory that cannot be read.
    if (e != DosError::noMoreFiles && e != DosError::fileNotFound) return false;
    std::vector<std::string> fileNames;
    // A file that matches two patterns is added twice, and without extensions A.RBS and A.TXT both
    // become A. The lists allow such equal names. A name without a full stop is kept whole, since
    // find then gives npos.
    for (const std::string& pattern : patterns) {
        const platform::dosnames::FcbName wanted = platform::dosnames::fcbPattern(pattern);
        for (const std::string& entry : otherNames) {
            if (!platform::dosnames::matches(wanted, platform::dosnames::fcbName(entry))) continue;
            fileNames.push_back(extensions ? entry : entry.substr(0, entry.find('.')));
        }
    }
    // assign sorts the names, so the order of the patterns does not show in the list.
    directories.assign(std::move(directoryNames));
    files.assign(std::move(fileNames));
    return true;
}

bool FileDialog::readDirectory() {
    if (currentPath.empty()) return false;
    return readInto(currentPath, directoryList, fileList);
}

void FileDialog::putIntoEditor(BevelEditor* editor, const std::string& text) {
    // The old offset could lie beyond the end of a shorter new text, so it goes back to 0 first;
    // cursorFromOffset then derives the cursor from it. Nothing is drawn here: callers redraw
    // where the editor is already on screen.
    editor->cursorOffset = 0;
    editor->setText(text);
    editor->cursorFromOffset();
}

void FileDialog::takeFocusedFile() {
    // at gives null for an empty list, and the name and the editor then become empty.
    const DirEntry* entry = fileList.at(filePicks->focused);
    fileName = entry != nullptr ? entry->text : std::string();
    putIntoEditor(fileEditor, fileName);
}

// Puts back what the user had changed: the path editor returns to the text of the directory still
// shown, and the drive row to its drive, since the button just pressed may belong to a drive that
// did not answer.
void FileDialog::changeFailed() {
    if (beep && theApplication != nullptr) theApplication->beep();
    putIntoEditor(pathEditor, shownPath);
    pathEditor->drawView();
    showCurrentDrive();
}

void FileDialog::showCurrentDrive() {
    const char drive = currentPath.empty() ? 0 : currentPath.front();
    driveGroup->forEach([&](View* v) {
        auto* button = dynamic_cast<RadioButton*>(v);
        if (button == nullptr) return;
        // A command below cmFirstDrive gives a negative difference, which becomes a huge size_t
        // and fails the range test. Command 3326 gives 2, the third letter.
        const size_t i = button->command - cmFirstDrive;
        const uint16_t on = i < driveLetters.size() && driveLetters[i] == drive ? 1 : 0;
        if (button->value == on) return;
        // The value is set directly instead of pressing the button, so marking a drive does not
        // itself start another change of directory.
        button->value = on;
        button->drawView();
    });
}

bool FileDialog::changeDirectory(const std::string& path) {
    using platform::DosError;
    // Cleared on entry so that enterListedDirectory sees the reason of this call and not of an
    // earlier one.
    pathMissing_ = false;
    // A drive named first must be there and answer: a drive without its
    // medium has raised the device error by now.
    if (path.size() >= 2 && path[1] == ':') {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        CriticalErrorHandler* handler = criticalErrorHandler();
        // Discards an error left from before, so that the check after the drive has been asked
        // finds only what this attempt raised.
        if (handler != nullptr) handler->takeLastError();
        std::string ignored;
        const bool answered = dos().driveExists(letter) && dos().currentDirectory(letter, ignored) == DosError::none;
        if (!answered || (handler != nullptr && handler->takeLastError() != 0)) {
            changeFailed();
            return false;
        }
    }
    // A relative path starts at the directory the dialog shows, not at the
    // program's current directory, which the dialog never changes.
    const bool relative = path.empty() || (path[0] != '\\' && (path.size() < 2 || path[1] != ':'));
    std::string absolute;
    if (dos().makeAbsolute(relative ? currentPath + path : path, absolute) != DosError::none) {
        changeFailed();
        return false;
    }
    // The closing backslash is a rule for currentPath too: "NUL", "*.*" and the names from the
    // lists are appended to it directly.
    if (absolute.back() != '\\') absolute += '\\';
    // Every directory that exists answers for the device NUL.
    platform::FindData found;
    if (dos().findFirst(absolute + "NUL", platform::attrNormal, found) != DosError::none) {
        pathMissing_ = true;
        changeFailed();
        return false;
    }
    DirEntryList directories;
    DirEntryList files;
    if (!readInto(absolute, directories, files)) {
        // A device error has had its dialog already; a plain refusal
        // (access denied) would otherwise pass unexplained.
        CriticalErrorHandler* handler = criticalErrorHandler();
        if (handler == nullptr || handler->takeLastError() == 0)
            messageBox("The directory cannot be read.", informationBox);
        changeFailed();
        return false;
    }
    // From here on nothing can fail. The lists are replaced before the focus returns to 0, because
    // the old focus may lie beyond the end of a shorter list, and the focused file is read further
    // down.
    directoryList = std::move(directories);
    fileList = std::move(files);
    currentPath = upperCase(absolute);
    for (PickList* list : {directoryPicks, filePicks}) {
        list->setFocused(0);
        list->update();
    }
    shownPath = shortenedPath(currentPath);
    putIntoEditor(pathEditor, shownPath);
    // Without this, a directory with no matching files would keep the name chosen in the previous
    // one.
    fileName.clear();
    if (!fileList.empty()) {
        filePicks->select();
        const DirEntry* entry = fileList.at(filePicks->focused);
        if (entry != nullptr) fileName = entry->text;
    } else if (!directoryList.empty()) {
        directoryPicks->select();
    }
    putIntoEditor(fileEditor, fileName);
    showCurrentDrive();
    client->drawView();
    return true;
}

void FileDialog::enterListedDirectory(const std::string& directory) {
    // Only a missing directory needs more work here; changeDirectory has dealt with the other
    // failures itself.
    if (changeDirectory(currentPath + directory) || !pathMissing_) return;
    messageBox("The directory cannot be read.", informationBox);
    // The argument is currentPath itself, by reference. That works because changeDirectory last
    // reads its argument before it assigns currentPath; keep that order.
    changeDirectory(currentPath);
}

void FileDialog::handleEvent(Event& event) {
    if (event.kind == evCommand) {
        switch (event.code) {
            case cmCancel:
                fileName.clear();
                break;
            case cmOk:
                // The editor's text is what counts, not the last file picked. validFileName also
                // cuts trailing spaces from fileName. A bad name stops the command here, so Dialog
                // does not see it.
                fileEditor->getText(fileName);
                if (!validFileName(fileName, extensions)) {
                    messageBox("Invalid characters in file name.", informationBox);
                    clearEvent(event);
                    return;
                }
                break;
            case cmNewFile:
                fileName.clear();
                endState = cmNewFile;
                clearEvent(event);
                return;
            default:
                break;
        }
    } else if (event.kind == evKeyboard && event.code == kbEnter) {
        View* at = client->current;
        if (at == pathEditor) {
            // The check may shorten the text, so it works on a copy. Enter is cleared whether or
            // not the move succeeds, and does not go on to Dialog.
            std::string typed = pathEditor->text();
            if (validPath(typed))
                changeDirectory(typed);
            else
                messageBox("Invalid characters in directory name.", informationBox);
            clearEvent(event);
            return;
        }
        if (at == fileEditor) {
            std::string typed = upperCase(fileEditor->text());
            fileEditor->setText(typed);
            if (validFileName(typed, extensions)) {
                fileEditor->drawView();
                // Posting cmOk sends the name through the same check as the button does. That
                // branch reads the editor again, so the upper-case text must be in it before.
                Event ok;
                ok.kind = evCommand;
                ok.code = cmOk;
                ok.info = this;
                putEvent(ok);
            } else {
                messageBox("Invalid characters in file name.", informationBox);
            }
            clearEvent(event);
            return;
        }
    }

    Dialog::handleEvent(event);
    // The kind is tested after Dialog has run, since Dialog may have cleared the event.
    if (event.kind != evBroadcast) return;

    const uint16_t code = event.code;
    if (code == cmIdle) {
        // Keeps getFileName up to date while the user types. The broadcast is not cleared, so
        // other views can still use it.
        fileEditor->getText(fileName);
        return;
    }
    if (code >= cmFirstDrive && code < cmFirstDrive + maxDriveButtons && event.info == driveGroup) {
        // While the group is being taken down its notices are swallowed without a move. Otherwise
        // command 3325 with the letters "AC" leads to "C:", which in DOS means that drive's
        // current directory.
        if (!(driveGroup->state & stShuttingDown)) {
            const size_t i = code - cmFirstDrive;
            if (i < driveLetters.size()) changeDirectory(std::string(1, driveLetters[i]) + ":");
        }
        clearEvent(event);
    } else if (code == cmListFocusChanged && event.info == filePicks) {
        takeFocusedFile();
        fileEditor->drawView();
        clearEvent(event);
    } else if (code == cmListItemChosen && (event.info == directoryPicks || event.info == filePicks)) {
        if (event.info == directoryPicks) {
            // The text belongs to directoryList, which a successful move replaces;
            // enterListedDirectory joins it into a new string before that happens.
            if (const DirEntry* entry = directoryList.at(directoryPicks->focused)) enterListedDirectory(entry->text);
        } else {
            takeFocusedFile();
            Event ok;
            ok.kind = evCommand;
            ok.code = cmOk;
            ok.info = this;
            putEvent(ok);
        }
        clearEvent(event);
    }
}

}  // namespace toolkit
