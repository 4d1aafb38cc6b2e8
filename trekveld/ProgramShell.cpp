/*
 * Ties the play loop's shell interface to the machine and to the game's dialogs. Most methods pass
 * one call on; those with work of their own are stepClock, which takes in pending ticks before it
 * reads the count, idle, which sleeps by the play loop's deadline, and showAbout, which loops
 * between boxes. The play loop calls beginDialog and endDialog around each question or text it
 * opens.
 */
#include "trekveld/ProgramShell.h"

#include "platform/Session.h"
#include "platform/clock/Timer.h"
#include "platform/input/Keyboard.h"
#include "trekveld/CommandReader.h"
#include "trekveld/Dialogs.h"
#include "trekveld/Entry.h"
#include "trekveld/Idle.h"
#include "trekveld/LevelFile.h"
#include "trekveld/PlayLoop.h"
#include "trekveld/StepClock.h"
#include "trekveld/TextViewer.h"
#include "trekveld/Texts.h"

namespace trek {

// The trek:: is needed: without it the name would find this method, which would call itself
// without end.
int ProgramShell::readCommand() { return trek::readCommand(); }

bool ProgramShell::isKeyHeld(int scanCode) { return platform::isKeyHeld(static_cast<uint8_t>(scanCode)); }

uint32_t ProgramShell::stepClock() {
    // The count stands as of the last pump, so without this a loop that only reads the clock could
    // see it stand still.
    platform::pump();
    return stepClockCount();
}

uint32_t ProgramShell::biosTicks() { return platform::biosTicks(); }

// Nothing is due before the next step: sleep until it, input kept for the
// step. In the pause, once that step's time has passed, until input.
void ProgramShell::idle() { idleUntilStepTick(play.deadline + 1); }

bool ProgramShell::exitRequested() { return platform::quitRequested(); }

bool ProgramShell::exitMustEnd() { return platform::terminateRequested(); }

void ProgramShell::takeExitRequest() { platform::clearQuitRequest(); }

void ProgramShell::beginDialog() { drawButtonBar(false); }

void ProgramShell::endDialog() {
    drawButtonBar(true);
    confinePointer();
    showPointer();
}

void ProgramShell::showHelp() { showTextViewer("Help", helpScreenText(), helpPrintText()); }

// Closing either text viewer brings the about box back; only its close choice leaves the loop.
void ProgramShell::showAbout() {
    for (;;) {
        const AboutChoice choice = askAbout();
        if (choice == AboutChoice::close) return;
        if (choice == AboutChoice::warranty)
            showTextViewer("Warranty Information", warrantyScreenText(), warrantyPrintText());
        else
            showTextViewer("Quarnel Information", makerScreenText(), makerPrintText());
    }
}

bool ProgramShell::askExit() { return trek::askExit(); }

bool ProgramShell::askRestart() { return trek::askRestart(); }

LevelCompleteAnswer ProgramShell::levelComplete() { return askLevelComplete(); }

void ProgramShell::showLoadingNotice() { openLoadingNotice(false); }

void ProgramShell::closeLoadingNotice() { trek::closeLoadingNotice(false); }

void ProgramShell::levelLoadFailed(int result) { fatal(result == loadNoMemory ? fatalNoMemory : fatalLevelFile); }

}  // namespace trek
