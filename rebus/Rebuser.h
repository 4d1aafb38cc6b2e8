#pragma once
// The game's application object: builds the menu bar, the status line and
// the desktop, owns what outlives a game (the tile set, the open rebus
// collection, the four players), and turns the menu's commands into the
// game's flow.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rebus/GameFiles.h"
#include "rebus/Player.h"
#include "toolkit/core/Application.h"

namespace rebus {

class GameWindow;

class Rebuser : public toolkit::Application {
public:
    Rebuser();
    ~Rebuser() override;

    bool valid(uint16_t command) override;
    void handleEvent(toolkit::Event& event) override;
    std::string_view hintText(uint16_t context) override;
    std::string_view defaultHint() override { return titleLine_; }

    // True when the game on the board may be thrown away.
    bool confirmAbort();
    void closeGame();
    void openGameWindow();
    bool chooseRebusFile();

    RebusLibrary library;
    bool ready = true;
    GameWindow* gameWindow = nullptr;
    TileSet tiles;
    std::array<Player, playerCount> players;

private:
    void loadTiles();
    void startUp();
    void newGame();
    void again();
    // Loads the collection or its next rebus and opens the window for it.
    void loadAndOpen(const std::string& path, uint16_t mode);
    // Throws the current game away if the players agree; false if not.
    bool leaveGame();
    void showHelp();
    void toggleSound();

    std::string titleLine_;
};

}  // namespace rebus
