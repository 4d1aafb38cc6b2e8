/*
 * Plays whole games in a GameWindow with scripted keys and clicks, and checks turn order, counts,
 * focus, the boxes shown and when the secret word is earned. A test opens a window on a solution,
 * queues input at rising ticks, and then calls play or command to let the window work through it.
 * Input for a dialog has to be queued before the command that opens the dialog, since the checks
 * that follow expect the boxes to have come and gone. The last test needs no window and compares
 * typed answers with solutions directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "rebus/PlayerView.h"
#include "rebus/SolutionMatch.h"
#include "rebus/TextDialog.h"
#include "tests/rebus/GameFixture.h"

namespace rebus {
namespace {

using namespace toolkit;
using test::GameFixture;

// Adds nothing to GameFixture; it gives the window tests their suite name.
class Game : public GameFixture {};

TEST_F(Game, ASoloGameThroughAMissAMatchAndAnEarlySolveEarnsTheSecretWord) {
    open("Look before you leap!");
    // Has to come before the first command, so that boxes holds the titles of all the dialogs in
    // the order they open.
    watchBoxes();
    Player& solo = app.players[0];
    EXPECT_EQ(window->gameState, GameWindow::gameNew);
    EXPECT_EQ(window->current, 0);
    // flip takes the tick to start at and returns the one to go on from. Passing it along keeps
    // the script in time order.
    int tick = flip(0, stranger(0), 1);
    play();
    EXPECT_EQ(solo.attemptedMatches, 1);
    EXPECT_EQ(solo.correctMatches, 0);
    EXPECT_EQ(window->current, 0) << "alone, the turn comes back";
    EXPECT_EQ(window->gameState, GameWindow::gameInPlay);
    tick = flip(3, partner(3), tick);
    play();
    EXPECT_EQ(solo.attemptedMatches, 2);
    EXPECT_EQ(solo.correctMatches, 1);
    EXPECT_EQ(window->playerViews[0]->correctBox->text, countField(1));
    // Ctrl-S's command: type the answer in other capitals and spacing.
    tick = typeText(" look  BEFORE you leap ", afterTunes());
    tick = key(test::scanEnter, '\r', tick);
    tick = key(test::scanEnter, '\r', tick + 2);  // the winner's box
    key(test::scanEsc, 0x1B, tick + 2);           // the statistics
    // The keys queued above are used up inside this call: the answer with its Enter, Enter for the
    // winner's box, Esc for the statistics. That is why the finished game can be checked straight
    // after it.
    command(cmSolve);
    EXPECT_EQ(solo.solveTries, 1);
    EXPECT_EQ(window->gameState, GameWindow::gameOver);
    EXPECT_EQ(app.secretWords, 1);
    EXPECT_TRUE(board()->state & ImageGrid::stLocked);
    // Only one pair was matched in play, so the rest of the tiles must have been taken away by the
    // win itself.
    EXPECT_EQ(board()->percentRemoved(), 100);
    EXPECT_FALSE(app.commandEnabled(cmSolve));
    EXPECT_FALSE(app.commandEnabled(cmShowRebus));
    EXPECT_FALSE(app.commandEnabled(cmShowSolution));
    EXPECT_TRUE(app.commandEnabled(0)) << "the menu bar is back";
    EXPECT_EQ(boxes, (std::vector<std::string>{"Enter solution text", "A Winner!", "Player Statistics"}));
    EXPECT_TRUE(statsSawWinner);
    EXPECT_EQ(backsBesideWinnersBox, 0) << "the winner's box shows over the whole rebus";
    EXPECT_TRUE(test::endsWithTune(heardTones(), Effect::win));
    // The whole rebus is on the screen once the boxes have gone.
    int covered = 0;
    for (int i = 0; i < chunkCount; ++i) {
        const Point c = tile(i)->makeGlobal(Point(24, 24));
        covered += pixel(c.x, c.y) != test::chunkColour;
    }
    EXPECT_EQ(covered, 0);
}

TEST_F(Game, TurnsPassOnMissesAndWrongSolvesAndStayOnMatches) {
    // Player 0 is active already, so these two make three; playerCount is checked below because
    // the turn order depends on it.
    app.players[1].active = app.players[2].active = true;
    open("Three is a crowd");
    // Finds the player card that is really among the client's views, or null when there is none.
    // Comparing it with window->current's player shows that the card was exchanged when the turn
    // passed, not just the index.
    auto cardOnShow = [&] {
        for (View* v = window->client->first; v != nullptr; v = v->next)
            if (auto* card = dynamic_cast<PlayerView*>(v)) return card->player;
        return static_cast<Player*>(nullptr);
    };
    ASSERT_EQ(window->playerCount, 3);
    int tick = flip(0, stranger(0), 1);
    play();
    EXPECT_EQ(window->current, 1);
    EXPECT_EQ(cardOnShow(), &app.players[1]);
    tick = flip(5, partner(5), tick);
    play();
    EXPECT_EQ(window->current, 1) << "a match keeps the turn";
    EXPECT_EQ(app.players[1].correctMatches, 1);
    // A wrong answer, "!!!", counts as a try and passes the turn.
    tick = typeText("!!!", afterTunes());
    tick = key(test::scanEnter, '\r', tick);
    key(test::scanEnter, '\r', tick + 2);
    command(cmSolve);
    EXPECT_TRUE(test::endsWithTune(heardTones(), Effect::miss));
    EXPECT_EQ(app.players[1].solveTries, 1);
    EXPECT_EQ(window->current, 2);
    EXPECT_EQ(cardOnShow(), &app.players[2]);
    EXPECT_EQ(window->gameState, GameWindow::gameInPlay);
    // An empty answer is no try: the turn stays.
    key(test::scanEnter, '\r', static_cast<int>(host().nowUs() / toolkit::test::tickUs) + 2);
    command(cmSolve);
    EXPECT_EQ(app.players[2].solveTries, 0);
    EXPECT_EQ(window->current, 2);
    // From the last player the turn goes back to the first.
    flip(7, stranger(7), static_cast<int>(host().nowUs() / toolkit::test::tickUs) + 2);
    // Index 2 is the last of the three players, so the miss takes the turn to 0 and not to an
    // unused fourth player.
    play();
    EXPECT_EQ(window->current, 0);
    EXPECT_EQ(app.players[2].attemptedMatches, 1);
}

TEST_F(Game, AfterShowRebusASolveWinsWithoutTheWordOrTheCrown) {
    open("Cheaters never prosper");
    watchBoxes();
    // Esc on the question clears the rebus as Yes does.
    key(test::scanEsc, 0x1B, 2);
    command(cmShowRebus);
    EXPECT_TRUE(window->state & GameWindow::stCheated);
    EXPECT_EQ(board()->percentRemoved(), 100);
    EXPECT_EQ(window->client->current->name, "Button") << "the focus moved on to Solve It";
    EXPECT_TRUE(app.commandEnabled(cmSolve));
    // The command above has used up time, so the next keys are counted from the clock and not from
    // the old tick: microseconds divided by tickUs, plus 2 to lie ahead of the present.
    int tick = static_cast<int>(host().nowUs() / toolkit::test::tickUs) + 2;
    tick = typeText("cheaters never prosper", tick);
    tick = key(test::scanEnter, '\r', tick);
    tick = key(test::scanEnter, '\r', tick + 2);
    key(test::scanEsc, 0x1B, tick + 2);
    command(cmSolve);
    EXPECT_EQ(window->gameState, GameWindow::gameOver);
    EXPECT_EQ(app.secretWords, 0);
    // back() on an empty vector is undefined, so the test stops here if no box was seen.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Player Statistics");
    EXPECT_FALSE(statsSawWinner);
}

TEST_F(Game, ShowSolutionAsksAndEscapeKeepsTheGame) {
    open("Seeing is believing");
    watchBoxes();
    key(test::scanEsc, 0x1B, 2);
    command(cmShowSolution);
    // Esc counts as No on this question and leaves no mark on the game, while on the Show Rebus
    // question in the test before it goes ahead. The same command can then be given again and
    // answered with Yes.
    EXPECT_FALSE(window->state & GameWindow::stCheated);
    EXPECT_EQ(window->gameState, GameWindow::gameNew);
    int tick = static_cast<int>(host().nowUs() / toolkit::test::tickUs) + 2;
    tick = key(test::scanY, 'y', tick);           // Yes
    tick = key(test::scanEnter, '\r', tick + 2);  // the solution's box
    key(test::scanEsc, 0x1B, tick + 2);           // the statistics
    command(cmShowSolution);
    EXPECT_TRUE(window->state & GameWindow::stCheated);
    EXPECT_EQ(window->gameState, GameWindow::gameOver);
    EXPECT_TRUE(board()->state & ImageGrid::stLocked);
    EXPECT_EQ(board()->percentRemoved(), 0) << "the tiles stay";
    EXPECT_FALSE(app.commandEnabled(cmSolve));
    EXPECT_EQ(boxes, (std::vector<std::string>{"Cheating?", "Cheating?", "The Solution", "Player Statistics"}));
    EXPECT_FALSE(statsSawWinner);
}

TEST_F(Game, AClearedBoardIsSolvedWithoutTheWord) {
    open("All gone");
    // Both halves of a pair are marked at once, so the loop skips the second one when it gets
    // there. If tile 0's partner were 30, i = 30 would be passed over; the 54 tiles thus give 27
    // flips, and each is a match.
    std::vector<bool> done(chunkCount, false);
    int tick = 1;
    for (int i = 0; i < chunkCount; ++i) {
        if (done[i]) continue;
        const int j = partner(i);
        done[i] = done[j] = true;
        tick = flip(i, j, tick);
        play();
    }
    EXPECT_EQ(app.players[0].correctMatches, 27);
    // With no tile left to turn, the board can no longer be selected, so the focus has to be on
    // the button instead.
    EXPECT_FALSE(board()->options & opSelectable);
    EXPECT_EQ(window->client->current->name, "Button");
    tick = typeText("all gone", tick + 2);
    tick = key(test::scanEnter, '\r', tick);
    tick = key(test::scanEnter, '\r', tick + 2);
    key(test::scanEsc, 0x1B, tick + 2);
    command(cmSolve);
    EXPECT_EQ(window->gameState, GameWindow::gameOver);
    EXPECT_EQ(app.secretWords, 0) << "nothing was left to uncover";
}

TEST_F(Game, HelpFromTheSolveDialogComesBackToTheTextTypedSoFar) {
    open("Help yourself");
    int tick = typeText("help your", 2);
    host().typeKey(0x23, 0, host::modLeftAlt, at(tick + 1));  // Alt-H
    // The 12 ticks leave room for the help to open and close before typing goes on. The answer
    // must then be "help your" and "self" joined, with nothing lost from the dialog.
    tick = typeText("self", tick + 12);
    key(test::scanEnter, '\r', tick);
    int barOpenInDialog = 0;
    // Samples the menu bar at each event while the text dialog is the modal view; other boxes fail
    // the cast and are left out. One sample with the bar enabled is enough to make the sum differ
    // from 0.
    app.onGetEvent = [&](Event&) {
        if (dynamic_cast<TextDialog*>(theModalView) != nullptr) barOpenInDialog += app.commandEnabled(0);
    };
    // The winner's box and the statistics.
    key(test::scanEnter, '\r', tick + 4);
    key(test::scanEsc, 0x1B, tick + 6);
    command(cmSolve);
    EXPECT_EQ(app.helps, 1);
    EXPECT_EQ(barOpenInDialog, 0) << "the menu bar stays paused after the help";
    EXPECT_EQ(window->typedText, "help yourself");
    EXPECT_EQ(app.players[0].solveTries, 1);
    EXPECT_TRUE(app.commandEnabled(0));
}

TEST_F(Game, TheSecretWordNeedsFewTriesAndMostOfTheBoardCovered) {
    struct Case {
        int triesBefore;
        int tilesRemoved;
        bool earned;
    };
    // 48 of 54 is 88 %, under the 90 % of a first try; 49 is 90 % and 50 is
    // 92 %. A second try needs under 80 %: 42 is 77 %, 44 is 81 %. A tenth
    // try never earns.
    const Case cases[] = {{0, 48, true}, {0, 49, false}, {0, 50, false}, {1, 42, true}, {1, 44, false}, {9, 0, false}};
    for (const Case& c : cases) {
        // The cases share one player record, which keeps the tries of the case before. It is reset
        // first and given its tries afterwards, so that the assigned count stands.
        app.players[0].reset();
        app.players[0].solveTries = static_cast<int16_t>(c.triesBefore);
        open("Early bird");
        // Tiles are removed by message and not by matching pairs, because play removes two at a
        // time and could never reach an odd count such as 49.
        for (int i = 0; i < c.tilesRemoved; ++i) message(tile(i), evCommand, cmTileRemove, nullptr);
        // secretWords adds up over the cases, so each case looks at the difference from here: 1
        // when the word is earned, 0 when not.
        const int before = app.secretWords;
        int tick = typeText("early bird", nowTick() + 2);
        tick = key(test::scanEnter, '\r', tick);
        tick = key(test::scanEnter, '\r', tick + 2);
        key(test::scanEsc, 0x1B, tick + 2);
        command(cmSolve);
        EXPECT_EQ(window->gameState, GameWindow::gameOver);
        EXPECT_EQ(app.secretWords - before, c.earned ? 1 : 0)
            << c.triesBefore << " tries, " << c.tilesRemoved << " removed";
        // Each case opens a window of its own. The old one leaves the desktop before it is
        // destroyed, and the pointer is cleared so that nothing still refers to it.
        app.desktop()->remove(window);
        destroy(window);
        window = nullptr;
    }
}

TEST_F(Game, ASolutionTakesNinetyCharactersAndNoMore) {
    const std::string answer =
        "Twelve drummers drumming and eleven pipers piping while ten lords leap about the old halls";
    // The answer must fill the limit exactly. Then the 9 further characters typed below, 99 in
    // all, lie wholly beyond it, and the answer wins only if every one of them is dropped.
    ASSERT_EQ(answer.size(), 90u);
    open(answer);
    int tick = typeText(answer + " and more", 2);
    tick = key(test::scanEnter, '\r', tick);
    tick = key(test::scanEnter, '\r', tick + 2);
    key(test::scanEsc, 0x1B, tick + 2);
    command(cmSolve);
    EXPECT_EQ(window->typedText, answer);
    EXPECT_EQ(window->gameState, GameWindow::gameOver);
}

// The board draws only what a key or a click changes; at every step of
// this walk the screen must be what drawing the whole window again gives.
TEST_F(Game, WhatTheBoardLeavesOnTheScreenIsWhatAFullDrawShows) {
    open("Every pixel counts");
    const int pair = partner(40);
    ASSERT_GE(pair, 0);
    // Times the key one tick ahead of the present clock, because the play call after each step
    // moves the clock on. The step table passes true as the last argument for the arrow keys and
    // End.
    auto press = [&](uint8_t scan, char text, bool extended = false) {
        host().typeKey(scan, static_cast<uint8_t>(text), 0, at(nowTick() + 1), extended);
    };
    // Presses at the middle of tile i, drags 120 pixels to the right with the button down and lets
    // go there. Only 24 pixels of the tile lie right of its middle, so the release is well outside
    // it. The press comes just after the move, within the same tick.
    auto pressOffAndRelease = [&](int i) {
        const Point c = tile(i)->makeGlobal(Point(24, 24));
        const int t = nowTick() + 1;
        host().mouseMove(c.x, c.y, at(t));
        host().mouseDown(0, c.x, c.y, at(t) + 1);
        host().mouseMove(c.x + 120, c.y, at(t + 1));
        host().mouseUp(0, c.x + 120, c.y, at(t + 2));
    };
    struct Step {
        const char* what;
        std::function<void()> input;
        bool boardFocused;
    };
    // The steps build on one another: each starts with the focus, cursor and turned tiles the one
    // before left behind, so adding, dropping or moving one changes what the later ones test.
    const Step steps[] = {
        {"Tab to Solve It", [&] { press(test::scanTab, '\t'); }, false},
        {"Tab back", [&] { press(test::scanTab, '\t'); }, true},
        {"Right", [&] { press(0x4D, 0, true); }, true},
        {"Down", [&] { press(0x50, 0, true); }, true},
        {"Space turns the first tile", [&] { press(test::scanSpace, ' '); }, true},
        {"Tab with one tile up (Solve It is off)", [&] { press(test::scanTab, '\t'); }, true},
        {"Space turns the second", [&] { press(test::scanSpace, ' '); }, true},
        {"Tab", [&] { press(test::scanTab, '\t'); }, false},
        {"Tab", [&] { press(test::scanTab, '\t'); }, true},
        {"a click turns a tile and hides the cursor", [&] { clickTile(40, nowTick() + 1); }, true},
        {"a click on its pair", [&] { clickTile(pair, nowTick() + 1); }, true},
        {"Tab with the cursor hidden", [&] { press(test::scanTab, '\t'); }, false},
        {"a press dragged off a tile brings the focus back", [&] { pressOffAndRelease(7); }, true},
        {"Tab", [&] { press(test::scanTab, '\t'); }, false},
        {"Tab", [&] { press(test::scanTab, '\t'); }, true},
        {"Left shows the cursor", [&] { press(0x4B, 0, true); }, true},
        {"Left moves it", [&] { press(0x4B, 0, true); }, true},
        {"End", [&] { press(0x4F, 0, true); }, true},
        {"Tab", [&] { press(test::scanTab, '\t'); }, false},
        {"Tab", [&] { press(test::scanTab, '\t'); }, true},
    };
    const size_t size = 640 * 480;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // A box the walk opened by mistake is closed a minute on.
        app.deadlineUs = host().nowUs() + 60'000'000;
        step.input();
        play();
        EXPECT_EQ(static_cast<bool>(board()->state & stFocused), step.boardFocused);
        const uint8_t* page = machine().video().page(0);
        // The page has to be copied before drawView, which draws over the same memory; without the
        // copy the page would be compared with itself.
        const std::vector<uint8_t> shown(page, page + size);
        window->drawView();
        size_t differing = 0;
        size_t first = size;
        // The count is raised at each difference, and its old value of 0 picks out the first one.
        // That index is turned into a position for the message: 1290 is (1290 % 640, 1290 / 640),
        // or (10, 2).
        for (size_t i = 0; i < size; ++i)
            if (page[i] != shown[i] && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0u) << "first at (" << first % 640 << ", " << first / 640 << ")";
    }
    EXPECT_TRUE(tile(40)->state & RebusChunk::stRemoved) << "the walk matched a pair";
    // One attempt came from the two tiles turned with Space, the other from the clicks on tile 40
    // and its pair.
    EXPECT_EQ(app.players[0].attemptedMatches, 2);
}

TEST_F(Game, AWindowWithNoActivePlayerIsNotValid) {
    app.players[0].active = false;
    // The scrambled text is kept in the fixture's member because the window is handed a bare
    // pointer to its characters, which a temporary string would leave dangling.
    stored = scramble("Nobody home");
    window = new GameWindow(stored.c_str(), images.tiles.faces, images.chunks, &images.tiles.back,
                            &images.tiles.pressedBack, &images.tiles.cursor, app.players, "TESTS");
    EXPECT_FALSE(window->valid(0));
}

TEST(SolutionMatches, IgnoresCasePunctuationAndExtraSpaces) {
    struct Case {
        const char* solution;
        const char* typed;
        bool matches;
    };
    // The cases fix the order of the steps: runs of spaces shrink to one first, then punctuation
    // goes. "A - B" therefore keeps both spaces around the dash and becomes "A  B", which neither
    // "A B" nor "A-B", now "AB", can equal. An answer of punctuation alone becomes empty and
    // matches no solution here.
    const Case cases[] = {
        {"Look before you leap!", "LOOK BEFORE YOU LEAP", true},
        {"Look before you leap!", " look  before you leap ", true},
        {"Look before you leap!", "Lookbeforeyouleap", false},
        {"Don't panic", "Dont panic", true},
        {"A - B", "a - b", true},
        {"A - B", "A B", false},
        {"A - B", "A-B", false},
        {"Look before you leap!", "!!!", false},
        {"Tea for 2", "tea for 2", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(solutionMatches(scramble(c.solution), c.typed), c.matches) << c.solution << " / " << c.typed;
    // The outer spaces go, then the dash, and the two spaces that stood beside the dash are left.
    std::string a = "  A - B  ";
    normaliseSolution(a);
    EXPECT_EQ(a, "A  B");
}

}  // namespace
}  // namespace rebus
