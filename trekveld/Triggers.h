#pragma once
// What entering a cell does: switches flip, traps freeze the hero in a
// mishap, exit cells end the level. Everything refers to the hero's centre
// cell.

#include "trekveld/Hero.h"

namespace trek {

// `type` is the centre cell's trigger value, `how` the move that entered it.
void fireTrigger(int type, MoveKind how);

}  // namespace trek
