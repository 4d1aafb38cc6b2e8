#pragma once
// The play loop: one command a pass from the shell, and a world step
// whenever the 182 Hz step clock has passed its deadline (every seventh
// tick, about 26 steps a second).

#include <cstdint>

#include "trekveld/Commands.h"

namespace trek {

constexpr uint32_t StepInterval = 6;  // a step falls due when the clock passes deadline + 6

struct PlayState {
    int command = cmNone;
    bool firstPass = false;  // act on the preset command without reading one
    bool exitFlag = false;
    uint32_t deadline = 0;
    bool stepDue = false;
};

extern PlayState play;

// After start-up has loaded and drawn the level: the about box opens
// first, the step clock starts from now.
void startPlay();
// Runs passes until the exit flag is set.
void runGame();
// One pass of the loop.
void playPass();
// One world step: support, keys, the move, animation, the view.
void step();
// Waits for Escape or Enter; no steps run meanwhile.
void pauseGame();
// Reloads the level and puts the hero and the camera back at the start.
// False when the reload failed (the shell has then been told).
bool restartLevel();
// The hero and camera part of a restart.
void resetWorld();

}  // namespace trek
