/*
 * Holds the one current shell behind a pointer that is never null.
 */
#include "trekveld/GameShell.h"

namespace trek {

namespace {
GameShell idleShell;
GameShell* installed = &idleShell;
}  // namespace

GameShell& shell() { return *installed; }

void setShell(GameShell* s) { installed = s ? s : &idleShell; }

}  // namespace trek
