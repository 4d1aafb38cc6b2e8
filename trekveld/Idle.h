#pragma once
// Waiting without waking at every tick of the fast clock. The machine's own
// idle sleeps only until the next timer tick, 182 times a second with the
// step clock hooked, which costs more than the game itself; the play loop
// needs to wake only when its next step falls due, and the dialogs and the
// pause only when input arrives. The pump at each wake-up catches the
// clocks up on every tick slept through.

#include <cstdint>

namespace trek {

// Until the step clock reaches `tick` or a changed screen is due to be
// shown. Input does not end it: the step reads the keys as they stand then
// (a key tapped meanwhile counts as held once), so waking for each of a held
// key's repeats would only cost a wake-up. A tick already reached waits as
// idleForInput does.
void idleUntilStepTick(uint32_t tick);
// Until input arrives (a close and a stop signal among it) or a changed
// screen is due to be shown, and at most a second.
void idleForInput();

}  // namespace trek
