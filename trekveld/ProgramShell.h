#pragma once
// The shell the real program gives the world: keys and clocks from the
// machine, commands from the reader, and the game's own dialogs.

#include "trekveld/GameShell.h"

namespace trek {

class ProgramShell final : public GameShell {
public:
    int readCommand() override;
    bool isKeyHeld(int scanCode) override;
    uint32_t stepClock() override;
    uint32_t biosTicks() override;
    void idle() override;
    bool exitRequested() override;
    bool exitMustEnd() override;
    void takeExitRequest() override;

    void beginDialog() override;
    void endDialog() override;
    void showHelp() override;
    void showAbout() override;
    bool askExit() override;
    bool askRestart() override;
    LevelCompleteAnswer levelComplete() override;
    void showLoadingNotice() override;
    void closeLoadingNotice() override;
    void levelLoadFailed(int result) override;
};

}  // namespace trek
