/*
 * Builds the screen's fixed views and runs the game's flow from commands. handleEvent passes each
 * event to the base class first, apart from a refused quit, then picks the action. Start-up loads
 * the tiles, which a game window borrows, and goes on to a game. Starting a game, new or repeated,
 * leads through leaveGame to loadAndOpen and openGameWindow, so one window at most is open.
 * gameWindow is null between games, and the commands that need a window are disabled then.
 */
#include "rebus/Rebuser.h"

#include "platform/sound/Speaker.h"
#include "rebus/GameCommands.h"
#include "rebus/GameDialogs.h"
#include "rebus/GameFilePlaces.h"
#include "rebus/GameHints.h"
#include "rebus/GameLook.h"
#include "rebus/GameMenu.h"
#include "rebus/GameTexts.h"
#include "rebus/GameWindow.h"
#include "rebus/ProductTexts.h"
#include "rebus/ProgramSettings.h"
#include "rebus/SelectPlayers.h"
#include "toolkit/controls/CriticalErrorHandler.h"
#include "toolkit/controls/MenuBar.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/controls/StatusLine.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/core/Screen.h"
#include "toolkit/dialogs/FileDialog.h"

namespace rebus {

using namespace toolkit;

namespace {

constexpr uint16_t barColour = 10;
constexpr int barHeight = 30;
constexpr StatusColours statusColours = {15, 11, 15, 6};
constexpr ErrorDialogColours errorColours = {15, 11, 0, 1, 5, 15, 14};
// Commands that mean nothing without a game window.
constexpr uint16_t gameCommands[] = {cmAgain, cmSolve, cmShowRebus, cmShowSolution, cmStats};

std::string unableToOpen(const std::string& baseName) { return "Unable to open rebus file \"" + baseName + ".\""; }

// Cuts at the first dot, so "PETS.RBS" gives "PETS"; again() puts ".RBS" back on to find the file.
std::string withoutExtension(const std::string& name) {
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

Rebuser::Rebuser() : titleLine_(std::string(productName) + " - " + std::string(ownershipNotice)) {
    setName("Rebuser");
    if (CriticalErrorHandler* handler = criticalErrorHandler()) handler->setColours(barColour, errorColours);
    // Stays disabled until loadTiles succeeds, because a game cannot be shown without the tile
    // pictures.
    disableCommand(cmNew);
    for (uint16_t command : gameCommands) disableCommand(command);
    keyBindings.addFront(kbAltX, cmQuit);
    keyBindings.addFront(kbF10, cmMenu);
    keyBindings.addFront(kbF6, cmMove);
    const int width = Screen::lastColumn() + 1;
    const int height = Screen::lastRow() + 1;
    auto* status = new StatusLine(Rect(0, height - barHeight, width, barHeight), barColour, statusColours);
    theStatusLine = status;
    insertStatusLine(status);
    MenuBar* bar = makeGameMenuBar(width, programSettings().sound);
    theMenuBar = bar;
    insertMenuBar(bar);
    // The desktop fills what the two bars leave: on a screen 480 high it starts at 30 and is 420
    // high, and the status line starts at 450.
    insertDesktop(new Desktop(Rect(0, barHeight, width, height - 2 * barHeight), barColour));
    for (int j = 0; j < playerCount; ++j) {
        players[j].name = "Player " + std::to_string(j + 1);
        // Only the first player starts active, which already satisfies the check selectPlayers
        // makes on Okay.
        players[j].active = j == 0;
    }
}

Rebuser::~Rebuser() {
    // The window borrows the tile set and the players: it goes first.
    if (gameWindow != nullptr) destroy(gameWindow);
    gameWindow = nullptr;
    theMenuBar = nullptr;
    theStatusLine = nullptr;
}

// Command 0 asks whether the application itself is usable, and a failed tile load makes the answer
// no. Other commands are left to the base class.
bool Rebuser::valid(uint16_t command) { return (command != 0 || ready) && Application::valid(command); }

std::string_view Rebuser::hintText(uint16_t context) {
    if (auto hint = gameHint(context)) return *hint;
    return Application::hintText(context);
}

// Asks only while a puzzle is in play; a finished game or an empty desktop gives true at once. An
// answer other than Yes keeps the game.
bool Rebuser::confirmAbort() {
    if (gameWindow == nullptr || gameWindow->gameState != GameWindow::gameInPlay) return true;
    return messageBox("Are you sure you want to abort this puzzle?", 0x903) == cmYes;
}

// Also works with no window open: the players are reset and the commands disabled all the same. It
// draws nothing, so leaveGame redraws the desktop afterwards.
void Rebuser::closeGame() {
    if (gameWindow != nullptr) destroy(gameWindow);
    gameWindow = nullptr;
    for (Player& player : players) player.reset();
    for (uint16_t command : gameCommands) disableCommand(command);
}

void Rebuser::openGameWindow() {
    if (gameWindow != nullptr) return;
    // The window gets pointers into `tiles`, so the tile set must stay in place for as long as the
    // window lives.
    gameWindow = new GameWindow(library.solutionText, tiles.faces, library.chunks, &tiles.back, &tiles.pressedBack,
                                &tiles.cursor, players, library.baseName);
    // Checked before the window is inserted and the commands enabled, so a failure leaves nothing
    // to undo but the window itself.
    if (!gameWindow->valid(0)) {
        destroy(gameWindow);
        gameWindow = nullptr;
        messageBox("Error creating main window.", 0x401);
        return;
    }
    for (uint16_t command : gameCommands) enableCommand(command);
    desktop()->insert(gameWindow);
}

bool Rebuser::leaveGame() {
    if (gameWindow == nullptr) return true;
    if (!confirmAbort()) return false;
    closeGame();
    desktop()->drawView();
    return true;
}

void Rebuser::showHelp() { rebus::showText(helpText(), helpTitle); }

bool Rebuser::chooseRebusFile() {
    platform::stopTones();
    FileDialog* dialog = makeRebusFileDialog(library.directory, programSettings().sound);
    if (dialog == nullptr) {
        messageBox("Error creating file dialog.", 0x402);
        return false;
    }
    bool chosen = false;
    std::string directory;
    std::string fileName;
    for (;;) {
        // The same dialog is run again after help or a refused name, so it is destroyed only once
        // the loop is over.
        const uint16_t end = desktop()->execView(dialog);
        if (end == cmFileHelp) {
            showHelp();
            continue;
        }
        if (end != cmOk) break;
        directory = dialog->getDirectory();
        fileName = dialog->getFileName();
        if (fileName.empty()) {
            messageBox("No file name was entered.", 0x402);
            continue;
        }
        // The parts are joined as they are, so the directory must already end in its separator.
        if (!normalFileExists(directory + fileName + ".RBS")) {
            messageBox("Unable to find that file.", 0x402);
            continue;
        }
        chosen = true;
        break;
    }
    destroy(dialog);
    desktop()->drawView();
    // The library changes only after a good choice; after a cancel it still names the last
    // collection, which again() can reopen.
    if (chosen) {
        library.baseName = fileName;
        library.directory = directory;
    }
    return chosen;
}

// Callers set library.baseName first, since both the window and the error message take the name
// from there.
void Rebuser::loadAndOpen(const std::string& path, uint16_t mode) {
    if (loadGameFile(tiles, library, path, mode))
        openGameWindow();
    else
        messageBox(unableToOpen(library.baseName), 0x401);
}

void Rebuser::loadTiles() {
    MenuBarPause pause;
    library.directory.clear();
    library.baseName = "VUROR";
    if (loadGameFile(tiles, library, tileSetPath(), cmLoadTiles)) {
        enableCommand(cmNew);
    } else {
        // Nothing sets `ready` back to true, so from here on startUp stops early and valid(0)
        // fails.
        ready = false;
        disableCommand(cmNew);
        disableCommand(cmAgain);
        messageBox("Unable to open tile file.", 0x401);
    }
    // The name was needed only for the load. Left in place, it would make again() take the tile
    // file's name for an open collection.
    library.baseName.clear();
}

void Rebuser::startUp() {
    message(this, evCommand, cmLoadTiles, nullptr);
    if (!ready) return;
    std::string found;
    std::string where;
    // A single file is opened without the file dialog; none or several lead to cmNew, where the
    // player chooses. `found` is used only when the count is 1.
    int count = countRebusFiles(where, found);
    if (count == 0) {
        // None of the player's own here: the shipped ones.
        where = dataDirectory();
        count = where.empty() ? 0 : countRebusFiles(where, found);
        // With several shipped files, the file dialog then opens in their directory.
        if (count > 1) library.directory = where;
    }
    if (count != 1) {
        message(this, evCommand, cmNew, nullptr);
        return;
    }
    MenuBarPause pause;
    if (!leaveGame()) return;
    if (!selectPlayers(players, [this] { showHelp(); })) {
        desktop()->drawView();
        return;
    }
    library.baseName = withoutExtension(found);
    library.directory = where;
    loadAndOpen(where + found, cmNew);
}

void Rebuser::newGame() {
    MenuBarPause pause;
    if (!leaveGame()) return;
    // The players are chosen before the file, and a cancel at either dialog ends here. The old
    // game is already gone by then, so the desktop is left empty.
    if (!selectPlayers(players, [this] { showHelp(); }) || !chooseRebusFile() || library.baseName.empty()) {
        desktop()->drawView();
        return;
    }
    loadAndOpen(library.directory + library.baseName + ".RBS", cmNew);
}

void Rebuser::again() {
    MenuBarPause pause;
    if (!leaveGame()) return;
    // Empty until a collection has been chosen, so there is nothing to reload.
    if (library.baseName.empty()) {
        desktop()->drawView();
        return;
    }
    loadAndOpen(library.directory + library.baseName + ".RBS", cmAgain);
}

void Rebuser::toggleSound() {
    ProgramSettings& settings = programSettings();
    settings.sound = !settings.sound;
    // Switching off also silences tones already playing; switching on starts none.
    if (!settings.sound) platform::stopTones();
}

void Rebuser::handleEvent(Event& event) {
    // Must come before the base class sees the command: clearing it here is what keeps the program
    // running when the player says no.
    if (event.kind == evCommand && event.code == cmQuit && !confirmAbort()) {
        clearEvent(event);
        return;
    }
    Application::handleEvent(event);
    // The check boxes announce themselves by broadcast, so this stands before the test that lets
    // only commands through.
    if (togglePlayer(event, players)) return;
    if (event.kind != evCommand) return;
    switch (event.code) {
        case cmAbout: {
            MenuBarPause pause;
            showAboutBox();
            break;
        }
        case cmHelp: {
            MenuBarPause pause;
            showHelp();
            break;
        }
        case cmNew:
            newGame();
            break;
        case cmAgain:
            again();
            break;
        case cmLoadTiles:
            loadTiles();
            break;
        case cmStartUp:
            startUp();
            break;
        case cmSecretWord:
            messageBox("GOBLETFIN", 0x404, "The Secret Word");
            break;
        case cmToggleSound:
            toggleSound();
            break;
        default:
            // Leaves an unknown command uncleared, unlike the cases above, which reach clearEvent.
            return;
    }
    clearEvent(event);
}

}  // namespace rebus
