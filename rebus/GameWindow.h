#pragma once
// The window in which one rebus is played: the board, the card of the
// player whose turn it is and the Solve It button. It turns the board's
// outcomes into turns and counts, judges solutions and carries out the
// cheats.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rebus/GameFileFormat.h"
#include "rebus/Player.h"
#include "toolkit/core/RunImage.h"
#include "toolkit/core/Window.h"

namespace rebus {

class ImageGrid;
class PlayerView;

class GameWindow : public toolkit::Window {
public:
    enum GameState : uint16_t { gameNew = 0, gameInPlay = 2, gameOver = 4 };
    // Set by either cheat; it stays.
    static constexpr uint16_t stCheated = 0x1000;

    // The solution (as stored, scrambled), the images and the players are
    // borrowed from the application.
    GameWindow(const char* solution, std::span<const toolkit::RunImage, faceCount> faces,
               std::span<const toolkit::RunImage, chunkCount> chunks, const toolkit::RunImage* back,
               const toolkit::RunImage* pressedBack, const toolkit::RunImage* cursorBack,
               std::array<Player, playerCount>& players, std::string_view title);
    ~GameWindow() override;

    bool valid(uint16_t command) override;
    void handleEvent(toolkit::Event& event) override;

    Player& currentPlayer() const;

    bool ok = true;
    int playerCount = 0;
    int current = 0;
    ImageGrid* board = nullptr;
    std::array<PlayerView*, rebus::playerCount> playerViews{};
    const char* solution = nullptr;
    std::string typedText;
    uint16_t gameState = gameNew;

private:
    bool enterSolution();
    void solve();
    void showSolution();
    void showRebus();
    void advanceTurn();
    void boardCleared();
    void endGame();
    // The secret word goes to a fair solver who needed few tries and left
    // enough of the board covered.
    bool earnedSecretWord() const;
    void statistics();

    // Whether the current card is one of the window's children.
    bool cardShown = false;
};

}  // namespace rebus
