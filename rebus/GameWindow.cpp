/*
 * Runs the turns of one game: it keeps one player's card on show beside the board and changes
 * counts and turns as commands reach handleEvent(). A match leaves the turn where it is, while a
 * miss or a wrong solution passes it on through advanceTurn(). Solving and both cheats first open
 * a dialog, and change no count, turn or state when it is declined. gameState, the stCheated bit
 * and current together decide whom statistics() crowns, so they must be settled before it is
 * called.
 */
#include "rebus/GameWindow.h"

#include <new>

#include "rebus/GameCommands.h"
#include "rebus/GameLook.h"
#include "rebus/ImageGrid.h"
#include "rebus/PlayerStatistics.h"
#include "rebus/PlayerView.h"
#include "rebus/SolutionMatch.h"
#include "rebus/SoundEffects.h"
#include "rebus/TextDialog.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/ProgramViews.h"

namespace rebus {

using namespace toolkit;

namespace {

constexpr Point cardPlace(470, 60);
constexpr uint16_t hcBoard = 1028;
constexpr uint16_t hcSolveIt = 1022;
constexpr uint16_t cmHelpButton = 4;
constexpr int solutionColumns = 30;
constexpr int solutionLength = 90;
constexpr uint16_t endCommands[] = {cmSolve, cmShowRebus, cmShowSolution};

// Puts the name in for every %s, so a format with two of them names the player twice. The name is
// appended without being scanned, so a %s inside a name stays as typed, and a % before any other
// character is copied unchanged.
std::string twice(const char* format, const std::string& name) {
    std::string out;
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += name;
            ++p;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

void tellApplication(uint16_t command) {
    if (theApplicationView != nullptr) message(theApplicationView, evCommand, command, nullptr);
}

}  // namespace

GameWindow::GameWindow(const char* solutionText, std::span<const RunImage, faceCount> faces,
                       std::span<const RunImage, chunkCount> chunks, const RunImage* back, const RunImage* pressedBack,
                       const RunImage* cursorBack, std::array<Player, rebus::playerCount>& players,
                       std::string_view windowTitle)
    : Window(Rect(0, 0, 640, 420), gameBackground, windowTitle, gameFrameColours), solution(solutionText) {
    setName("GameWindow");
    winFlags = 0;
    for (Player& player : players) {
        if (!player.active) continue;
        auto* view = new (std::nothrow) PlayerView(cardPlace, &player);
        if (view == nullptr || !view->valid(0)) {
            destroy(view);
            ok = false;
            return;
        }
        // Cards are packed without gaps: if only players 0 and 2 are active, they get cards 0 and
        // 1. So current and the member playerCount refer to cards, not to places in the players
        // array.
        playerViews[static_cast<size_t>(playerCount++)] = view;
    }
    if (playerCount == 0) {
        ok = false;
        return;
    }
    board = new (std::nothrow) ImageGrid(faces, chunks, back, pressedBack, cursorBack, 2, 3);
    if (board == nullptr || !board->valid(0)) {
        destroy(board);
        board = nullptr;
        ok = false;
        return;
    }
    board->helpCtx = hcBoard;
    insert(board);
    insert(playerViews[0]);
    cardShown = true;
    auto* solveIt =
        new Button(Rect(492, 290, 115, 32), gameBackground, "~S~olve It", cmSolve, gameButtonColours, false, 0);
    solveIt->helpCtx = hcSolveIt;
    insert(solveIt);
    selectFirst(*this);
}

GameWindow::~GameWindow() {
    // The card on show went with the window's children; the others wait
    // here, and so do all of them when the window was never finished.
    for (int i = 0; i < playerCount; ++i)
        if (!cardShown || i != current) destroy(playerViews[static_cast<size_t>(i)]);
}

// Command 0 asks whether construction succeeded; any other command is left to Window alone.
bool GameWindow::valid(uint16_t command) { return (command != 0 || ok) && Window::valid(command); }

Player& GameWindow::currentPlayer() const { return *playerViews[static_cast<size_t>(current)]->player; }

// The old card is taken out but not destroyed, as it returns on that player's next turn. The index
// wraps: with 3 cards, 2 is followed by 0, and a lone player simply goes on. The modulo needs at
// least one card; a window without any reports itself invalid.
void GameWindow::advanceTurn() {
    remove(playerViews[static_cast<size_t>(current)]);
    current = (current + 1) % playerCount;
    PlayerView* card = playerViews[static_cast<size_t>(current)];
    insert(card);
    card->update(true);
    gameState = gameInPlay;
}

void GameWindow::statistics() {
    std::array<Player*, rebus::playerCount> records{};
    for (int i = 0; i < playerCount; ++i) records[static_cast<size_t>(i)] = playerViews[static_cast<size_t>(i)]->player;
    // A win leaves current on the solver, and records has the order of the cards, so current is
    // also the winner's index there. During play or after a cheat -1 is passed and nobody is
    // crowned.
    const bool fairWin = gameState == gameOver && !(state & stCheated);
    showPlayerStatistics(std::span<Player* const>(records.data(), static_cast<size_t>(playerCount)),
                         fairWin ? current : -1);
}

void GameWindow::boardCleared() {
    board->options &= static_cast<uint16_t>(~opSelectable);
    // endGame() turns cmSolve off, so a cmBoardCleared handled after the end must not turn it on
    // again.
    if (gameState != gameOver) enableCommand(cmSolve);
    if (client->current == board) client->selectNext(true);
}

// Locking with redraw on also repaints the board, so solve() needs no drawView() of its own after
// revealAll(). cmStats is not among the commands turned off.
void GameWindow::endGame() {
    gameState = gameOver;
    board->setState(ImageGrid::stLocked, true, true);
    for (uint16_t command : endCommands) disableCommand(command);
}

bool GameWindow::earnedSecretWord() const {
    if (state & stCheated) return false;
    const int tries = currentPlayer().solveTries < 1 ? 1 : currentPlayer().solveTries;
    // Each try lowers the limit by ten points: one try needs less than 90 percent removed, three
    // need less than 70, and from the tenth on no share is low enough. With 48 of 54 tiles gone
    // the share is 88, which earns the word on a first try; with 50 it is 92, which does not.
    return board->percentRemoved() < 100 - 10 * tries;
}

bool GameWindow::enterSolution() {
    typedText.clear();
    auto* dialog = new (std::nothrow) TextDialog("Enter solution text", &typedText, solutionColumns, solutionLength);
    if (dialog == nullptr || theDesktop == nullptr || !dialog->valid(0)) {
        destroy(dialog);
        return false;
    }
    dialog->options |= opCentreX | opCentreY;
    uint16_t end;
    while ((end = theDesktop->execView(dialog)) == cmHelpButton) tellApplication(cmHelp);
    destroy(dialog);
    return end == cmOk;
}

void GameWindow::solve() {
    MenuBarPause pause;
    // Leaving here, before the count goes up, means that a cancelled entry costs neither a try nor
    // the turn.
    if (!enterSolution()) return;
    Player& player = currentPlayer();
    ++player.solveTries;
    playerViews[static_cast<size_t>(current)]->update(true);
    if (solutionMatches(solution, typedText)) {
        // This must come before revealAll(), which takes every tile off and so raises
        // percentRemoved() past any limit, and after solveTries has gone up, since the current try
        // counts too.
        const bool earned = earnedSecretWord();
        gameState = gameOver;
        board->revealAll();
        endGame();
        playEffect(Effect::win);
        messageBox(twice("%s has solved the rebus!  All hail %s!", player.name), 0x404, "A Winner!");
        if (earned) tellApplication(cmSecretWord);
        statistics();
    } else {
        playEffect(Effect::miss);
        messageBox(twice("%s has NOT solved the rebus!  Sorry, %s.", player.name), 0x404, "Not a Winner!");
        advanceTurn();
    }
}

void GameWindow::showRebus() {
    if (messageBox("Are you sure you want to clear the rebus?", 0x304, "Cheating?") == cmNo) return;
    setState(stCheated, true, false);
    board->revealAll();
    board->drawView();
    // The game is not ended here, so the rebus can still be solved, though stCheated now rules out
    // the crown and the secret word. revealAll() does not report a cleared board, so the command
    // is sent from here.
    message(this, evCommand, cmBoardCleared, nullptr);
}

void GameWindow::showSolution() {
    if (messageBox("Are you sure you want to see the solution?", 0x304, "Cheating?") != cmYes) return;
    messageBox(plainSolution(solution), 0x404, "The Solution");
    // Set before statistics() runs, because endGame() makes the state gameOver and the current
    // player would otherwise be shown as the winner.
    setState(stCheated, true, false);
    endGame();
    statistics();
}

void GameWindow::handleEvent(Event& event) {
    Window::handleEvent(event);
    if (event.kind != evCommand) return;
    switch (event.code) {
        case cmMatch: {
            Player& player = currentPlayer();
            ++player.attemptedMatches;
            ++player.correctMatches;
            playerViews[static_cast<size_t>(current)]->update(true);
            gameState = gameInPlay;
            break;
        }
        case cmNoMatch:
            ++currentPlayer().attemptedMatches;
            playerViews[static_cast<size_t>(current)]->update(true);
            advanceTurn();
            break;
        case cmStats:
            statistics();
            break;
        case cmBoardCleared:
            boardCleared();
            break;
        case cmShowRebus:
            showRebus();
            break;
        case cmShowSolution:
            showSolution();
            break;
        case cmSolve:
            solve();
            break;
        default:
            // Returning without clearEvent() leaves commands that are not handled here available
            // to others.
            return;
    }
    clearEvent(event);
}

}  // namespace rebus
