#include "trekveld/PlayLoop.h"

#include "trekveld/Camera.h"
#include "trekveld/GameShell.h"
#include "trekveld/Hero.h"
#include "trekveld/LevelFile.h"
#include "trekveld/LevelMap.h"
#include "trekveld/WorldRenderer.h"

namespace trek {

PlayState play;

namespace {

// About five seconds of standing still before he starts to fidget.
constexpr int32_t IdleTicks = 91;
constexpr int32_t FlameTicks = 5;
constexpr uint16_t FrameCount = 6;

bool held(int scanCode) { return shell().isKeyHeld(scanCode); }

void resetClock() {
    hero.clockStarted = false;
    hero.clockStart = 0;
    hero.clockTicks = 0;
}

void runClock() {
    uint32_t now = shell().biosTicks();
    if (!hero.clockStarted) {
        hero.clockStarted = true;
        hero.clockStart = now;
        return;
    }
    hero.clockTicks += static_cast<int32_t>(now - hero.clockStart);
    hero.clockStart = now;
    if (hero.clockTicks < 0) hero.clockTicks = 0;
}

void nextFrame() { hero.frame = static_cast<uint16_t>(hero.frame + 1); }

void animate() {
    if (hero.state == Stand) {
        if (hero.clockTicks < IdleTicks) {
            runClock();
            hero.frame = 0;
        } else {
            nextFrame();
        }
    } else if (hero.state == MishapFlames) {
        runClock();
        if (hero.clockTicks >= FlameTicks) {
            nextFrame();
            hero.clockTicks = 0;
        }
    } else {
        nextFrame();
        resetClock();
    }
    hero.frame = static_cast<uint16_t>(hero.frame % FrameCount);
}

template <typename Dialog>
void inDialog(Dialog&& dialog) {
    shell().beginDialog();
    dialog();
    shell().endDialog();
}

// True when the command opened something; the keys play has no use for
// (Up, Enter, C ...) come back as commands too and must not keep the loop
// from sleeping while they are held.
bool actOn(int command) {
    switch (command) {
        case cmHelp:
            inDialog([] { shell().showHelp(); });
            break;
        case cmAbout:
            inDialog([] { shell().showAbout(); });
            break;
        case cmExit:
            inDialog([] {
                if (shell().askExit()) play.exitFlag = true;
            });
            break;
        case cmPause:
            pauseGame();
            break;
        case cmRestart:
            inDialog([] {
                if (shell().askRestart()) restartLevel();
            });
            break;
        default:
            return false;
    }
    return true;
}

// Closing the window asks what Alt+X asks; a second close while the
// question is up, or the process told to end, ends without asking.
void answerExitRequest() {
    if (shell().exitMustEnd()) {
        play.exitFlag = true;
        return;
    }
    shell().takeExitRequest();
    inDialog([] {
        if (shell().askExit() || shell().exitRequested()) play.exitFlag = true;
    });
}

}  // namespace

void startPlay() {
    resetWorld();
    play.command = cmAbout;
    play.firstPass = true;
    play.exitFlag = false;
    play.stepDue = false;
    play.deadline = shell().stepClock();
}

void runGame() {
    while (!play.exitFlag) playPass();
}

void playPass() {
    if (play.firstPass)
        play.firstPass = false;
    else
        play.command = shell().readCommand();
    uint32_t now = shell().stepClock();
    if (now > play.deadline) {
        play.deadline = now + StepInterval;
        play.stepDue = true;
    }
    const bool acted = actOn(play.command);
    if (shell().exitRequested()) answerExitRequest();
    // Once the exit is decided a step would only draw a picture nobody
    // sees; a command comes in the pass its step falls due in, since play
    // sleeps from step to step.
    if (play.stepDue && !play.exitFlag) {
        step();
        play.stepDue = false;
    } else if (!acted && !play.exitFlag) {
        shell().idle();
    }
}

void step() {
    if (hero.state < MishapEyes) hero.fallCheck = true;
    hero.pending = HeroAction::none;

    if (hero.controls && hero.fallCheck && !hero.jumping) {
        if (hero.Y < levelMap.H * CellSize && mayFall()) {
            hero.state = Fall;
            hero.falling = true;
            hero.pending = HeroAction::fall;
        } else {
            hero.state = Stand;
            hero.falling = false;
        }
    }
    const bool mayWalk = hero.controls && hero.pending == HeroAction::none && !hero.jumping;
    if (mayWalk && held(kbLeft) && hero.X > 0 && canWalkLeft()) {
        hero.state = Walk;
        hero.pending = HeroAction::walkLeft;
    }
    if (mayWalk && hero.pending == HeroAction::none && held(kbRight) && hero.X + 15 < levelMap.W * CellSize - 1 &&
        canWalkRight()) {
        hero.state = Walk;
        hero.pending = HeroAction::walkRight;
    }
    if (hero.controls && !hero.jumping && !hero.falling && held(kbSpace)) {
        hero.jumping = true;
        hero.state = Jump;
        hero.jumpCounter = 1;
    }
    if (hero.jumping) hero.pending = HeroAction::jump;

    switch (hero.pending) {
        case HeroAction::walkRight:
            walkRight();
            break;
        case HeroAction::walkLeft:
            walkLeft();
            break;
        case HeroAction::fall:
            fallStep();
            break;
        case HeroAction::jump:
            jumpStep();
            break;
        case HeroAction::none:
            break;
    }

    animate();
    renderer().composeAndShow();
}

void pauseGame() {
    // A close ends the pause; the play loop asks about it.
    while (!held(kbEsc) && !held(kbEnter) && !shell().exitRequested()) shell().idle();
}

bool restartLevel() {
    play.command = cmNone;
    renderer().restoreArt();
    shell().showLoadingNotice();
    int result = loadLevel(mapFileName);
    shell().closeLoadingNotice();
    if (result != loadOk) {
        shell().levelLoadFailed(result);
        return false;
    }
    renderer().drawInitialBackground();
    resetWorld();
    return true;
}

void resetWorld() {
    hero.X = hero.Sx = StartX;
    hero.Y = hero.Sy = StartY;
    hero.frame = 0;
    hero.fallCheck = true;
    hero.jumping = false;
    hero.falling = false;
    hero.controls = true;
    hero.state = Stand;
    camera = Camera{};
    play.firstPass = true;
}

}  // namespace trek
