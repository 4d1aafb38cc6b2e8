#pragma once
// The standard dialog for choosing a file: the drive buttons, the path and
// file name editors, the list of subdirectories and the list of the files
// that match the patterns, and Open (or Save), Cancel, optional New File
// and Help. It reads the disk itself through the DOS view, moves between
// drives and directories, checks typed names, and leaves the chosen
// directory and name for the caller to fetch.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/Button.h"
#include "toolkit/controls/ControlItem.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/dialogs/DirEntry.h"
#include "toolkit/dialogs/PickList.h"

namespace toolkit {

class DriveButtonGroup;

// Commands that end the dialog besides cmOk and cmCancel.
enum : uint16_t {
    cmFileHelp = 4,
    cmNewFile = 1003,
    // The drive buttons' commands: this one for the first drive, and on.
    cmFirstDrive = 3324,
};

struct FileDialogColours {
    FrameColours frame{};
    ControlItemColours radioButtons{};
    PickListColours lists{};
    ButtonColours buttons{};
    // Word 1 also colours the labels; word 2, which an editor does not
    // draw, is the editors' background.
    BevelEditorColours editors{};
    ScrollBarColours scrollBars{};
};

class FileDialog : public Dialog {
public:
    enum Mode : uint16_t { openMode = 0, saveMode = 1 };

    // Patterns such as "*.RBS", searched in this order. An empty start file
    // name means none.
    FileDialog(uint16_t background, std::string_view title, const FileDialogColours& colours,
               std::vector<std::string> patterns, std::string_view startDirectory, Mode mode, bool extensions,
               bool beep, std::string_view startFileName, bool newFileButton, bool helpButton);
    ~FileDialog() override;

    void handleEvent(Event& event) override;
    // Fills the two lists from the current path; false when the directory
    // could not be read (the lists are then left as they were).
    virtual bool readDirectory();

    // The current directory, upper case, drive first, with its backslash.
    std::string getDirectory() const { return currentPath; }
    // Without its extension unless names are shown with them.
    std::string getFileName() const { return fileName; }

    // Moves to a typed or built path; false when it does not lead anywhere.
    bool changeDirectory(const std::string& path);

    DirEntryList directoryList;
    DirEntryList fileList;
    DriveButtonGroup* driveGroup = nullptr;
    PickList* directoryPicks = nullptr;
    PickList* filePicks = nullptr;
    BevelEditor* pathEditor = nullptr;
    BevelEditor* fileEditor = nullptr;
    std::vector<std::string> patterns;
    std::string shownPath;
    std::string currentPath;
    std::string fileName;
    Mode mode = openMode;
    bool extensions = false;
    bool beep = false;
    std::string driveLetters;

private:
    void addDriveButtons(uint16_t background, const FileDialogColours& colours);
    void putIntoEditor(BevelEditor* editor, const std::string& text);
    void takeFocusedFile();
    void changeFailed();
    // The drive row marks the drive of the directory shown, after a change
    // by a typed path as after a drive that did not answer.
    void showCurrentDrive();
    bool readInto(const std::string& path, DirEntryList& directories, DirEntryList& files);
    // A directory the list showed was chosen: when it has gone meanwhile,
    // the user is told and the lists are read again.
    void enterListedDirectory(const std::string& directory);

    // Set by a change that failed because the path led nowhere.
    bool pathMissing_ = false;
};

}  // namespace toolkit
