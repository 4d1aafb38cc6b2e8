#pragma once
// A game window on a headless screen inside an application that keeps the
// four players and records what the window asks of it, with helpers that
// type, click and answer the boxes a game brings up.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rebus/GameCommands.h"
#include "rebus/GameLook.h"
#include "rebus/GameWindow.h"
#include "rebus/ImageGrid.h"
#include "rebus/ProgramSettings.h"
#include "rebus/RebusChunk.h"
#include "rebus/SelectPlayers.h"
#include "rebus/SolutionScrambler.h"
#include "tests/rebus/GameImages.h"
#include "tests/rebus/Tunes.h"
#include "tests/toolkit/HeadlessScreen.h"
#include "toolkit/controls/StatusLine.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/ProgramViews.h"

namespace rebus::test {

class PlayersApp : public toolkit::Application {
public:
    PlayersApp() {
        insertStatusLine(new toolkit::StatusLine(toolkit::Rect(0, 450, 640, 30), 10, {15, 11, 15, 6}));
        insertDesktop(new toolkit::Desktop(toolkit::Rect(0, 30, 640, 420), 10));
        for (int j = 0; j < playerCount; ++j) players[j].name = "Player " + std::to_string(j + 1);
        players[0].active = true;
    }
    std::string_view defaultHint() override { return "title"; }
    void handleEvent(toolkit::Event& event) override {
        Application::handleEvent(event);
        togglePlayer(event, players);
        if (event.kind == toolkit::evCommand && event.code == cmSecretWord) ++secretWords;
        // The game's help keeps the menu bar paused while it shows.
        if (event.kind == toolkit::evCommand && event.code == cmHelp) {
            const MenuBarPause pause;
            ++helps;
        }
    }
    void getEvent(toolkit::Event& event) override {
        Application::getEvent(event);
        if (onGetEvent) onGetEvent(event);
        // A box the script did not answer would wait for ever: fail, and
        // press Esc until everything has closed.
        if (event.kind == toolkit::evNothing && deadlineUs != 0 && host != nullptr && host->nowUs() > deadlineUs) {
            ADD_FAILURE() << "a box was still open at the deadline";
            deadlineUs = host->nowUs() + 1000000;
            host->typeKey(0x01, 0x1B, 0, host->nowUs());
        }
    }
    host::HeadlessHost* host = nullptr;
    uint64_t deadlineUs = 0;
    std::array<Player, playerCount> players;
    int secretWords = 0;
    int helps = 0;
    std::function<void(toolkit::Event&)> onGetEvent;
};

// Scan codes the tests type with; the character comes with each stroke.
enum : uint8_t { scanEsc = 0x01, scanEnter = 0x1C, scanTab = 0x0F, scanSpace = 0x39, scanY = 0x15, scanN = 0x31 };

class GameFixture : public toolkit::test::HeadlessScreen {
protected:
    GameFixture() {
        programSettings() = ProgramSettings{};
        app.host = &host();
        app.deadlineUs = 600ull * 1000000;
    }
    ~GameFixture() override { toolkit::destroy(window); }

    static uint64_t at(int tick) { return static_cast<uint64_t>(tick) * toolkit::test::tickUs; }

    // A window for the players now active, over a rebus with this answer.
    void open(const std::string& answer) {
        stored = scramble(answer);
        window = new GameWindow(stored.c_str(), images.tiles.faces, images.chunks, &images.tiles.back,
                                &images.tiles.pressedBack, &images.tiles.cursor, app.players, "TESTS");
        ASSERT_TRUE(window->valid(0));
        app.desktop()->insert(window);
    }
    ImageGrid* board() { return window->board; }
    RebusChunk* tile(int i) { return board()->tileAt(i); }
    int partner(int i) {
        for (int j = 0; j < chunkCount; ++j)
            if (j != i && tile(j)->faceImage == tile(i)->faceImage && !(tile(j)->state & RebusChunk::stFaceUp))
                return j;
        return -1;
    }
    int stranger(int i) {
        for (int j = 0; j < chunkCount; ++j)
            if (tile(j)->faceImage != tile(i)->faceImage && !(tile(j)->state & RebusChunk::stFaceUp)) return j;
        return -1;
    }
    // Input from `tick` on; each helper returns the tick after its input.
    int clickTile(int i, int tick) {
        const toolkit::Point c = tile(i)->makeGlobal(toolkit::Point(24, 24));
        host().mouseMove(c.x, c.y, at(tick));
        host().mouseDown(0, c.x, c.y, at(tick) + 1);
        host().mouseUp(0, c.x, c.y, at(tick + 1));
        return tick + 2;
    }
    int flip(int i, int j, int tick) { return clickTile(j, clickTile(i, tick)) + 12; }
    int key(uint8_t scan, char text, int tick) {
        host().typeKey(scan, static_cast<uint8_t>(text), 0, at(tick));
        return tick + 1;
    }
    int typeText(const std::string& text, int tick) {
        for (char c : text) tick = key(c == ' ' ? scanSpace : 0x1E, c, tick);
        return tick;
    }
    int nowTick() { return static_cast<int>(host().nowUs() / toolkit::test::tickUs); }
    // Lets any tune play out; returns a tick for the next input.
    int afterTunes() {
        runUntil(host().nowUs() + 1500000);
        return nowTick() + 2;
    }
    std::vector<uint32_t> heardTones() {
        afterTunes();
        return frequenciesPlayed(host());
    }
    // Runs the program loop over everything injected, then a little more.
    void play() {
        toolkit::Event e;
        int quiet = 0;
        while (quiet < 40) {
            app.getEvent(e);
            if (e.kind == toolkit::evNothing) {
                quiet = host().inputPending() || toolkit::eventQueue().count() != 0 ? 0 : quiet + 1;
                continue;
            }
            quiet = 0;
            app.handleEvent(e);
        }
    }
    // Sends a command to the window as the menu would, and plays on.
    void command(uint16_t code) {
        toolkit::Event e;
        e.kind = toolkit::evCommand;
        e.code = code;
        toolkit::putEvent(e);
        play();
    }
    // The titles of the modal boxes seen while the loop ran.
    void watchBoxes() {
        app.onGetEvent = [this](toolkit::Event&) {
            auto* box = dynamic_cast<toolkit::Window*>(toolkit::theModalView);
            const bool fresh = box != lastBox;
            lastBox = box;
            if (box != nullptr && fresh) {
                boxes.push_back(box->title);
                if (box->title == "Player Statistics") statsSawWinner = findText(box, "\x03The Winner");
                if (box->title == "A Winner!") backsBesideWinnersBox = coveredTiles();
            }
        };
    }
    // Tiles that still show their back on the screen.
    int coveredTiles() {
        int covered = 0;
        for (int i = 0; i < chunkCount; ++i) {
            const toolkit::Point c = tile(i)->makeGlobal(toolkit::Point(24, 24));
            covered += pixel(c.x, c.y) == test::backColour;
        }
        return covered;
    }
    static bool findText(toolkit::Window* box, const std::string& text) {
        for (toolkit::View* v = box->client->first; v != nullptr; v = v->next)
            if (auto* t = dynamic_cast<toolkit::TextView*>(v); t != nullptr && t->text == text) return true;
        return false;
    }

    int backsBesideWinnersBox = -1;  // counted when "A Winner!" shows
    PlayersApp app;
    GameImages images;
    std::string stored;
    GameWindow* window = nullptr;
    std::vector<std::string> boxes;
    toolkit::Window* lastBox = nullptr;
    bool statsSawWinner = false;
};

}  // namespace rebus::test
