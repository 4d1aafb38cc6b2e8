#pragma once
// What the world and its play loop need from the rest of the program: held
// keys, the two clocks, the command reader and the dialogs. The program
// installs one shell for the run; tests install scripted ones. The shell
// that is there before any is installed holds no keys, shows nothing and
// answers every question with no.

#include <cstdint>

#include "trekveld/Commands.h"

namespace trek {

enum class LevelCompleteAnswer {
    startAgain,  // "Start Again"
    exitGame,    // "ALT eXit"
    playOn,      // Escape
};

class GameShell {
public:
    virtual ~GameShell() = default;

    // One poll of keys and mouse: a command code, cmNone when nothing.
    virtual int readCommand() { return cmNone; }
    virtual bool isKeyHeld(int scanCode) {
        (void)scanCode;
        return false;
    }
    // The 182 Hz step clock and the PC's 18.2 Hz time-of-day count.
    virtual uint32_t stepClock() { return 0; }
    virtual uint32_t biosTicks() { return 0; }
    // Nothing due: let time pass until the next step falls due or input.
    virtual void idle() {}
    // The user closed the window, or the process was told to end.
    virtual bool exitRequested() { return false; }
    // ... told to end: nothing may be asked first.
    virtual bool exitMustEnd() { return false; }
    // The close is being answered by the exit question: forget it, so that
    // only a second one is news.
    virtual void takeExitRequest() {}

    // Around every dialog opened over the play screen (button bar shown
    // disabled, pointer free; then bar enabled and pointer confined again).
    virtual void beginDialog() {}
    virtual void endDialog() {}
    virtual void showHelp() {}
    virtual void showAbout() {}
    virtual bool askExit() { return false; }
    virtual bool askRestart() { return false; }
    virtual LevelCompleteAnswer levelComplete() { return LevelCompleteAnswer::playOn; }
    virtual void showLoadingNotice() {}
    virtual void closeLoadingNotice() {}
    // A reload failed with this loadLevel result; the program ends here.
    virtual void levelLoadFailed(int result) { (void)result; }
};

GameShell& shell();
// nullptr puts back the idle shell. The caller keeps ownership.
void setShell(GameShell* shell);

}  // namespace trek
