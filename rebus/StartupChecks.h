#pragma once
// What the machine must offer before the game starts.

#include "platform/dos/DosTypes.h"

namespace rebus {

// DOS 3.30 or later.
bool dosVersionAccepted(const platform::DosVersion& version);

// The 640x480 16-colour mode with its one page can be shown: on this
// system, the host has a display to open the game's window on.
bool vgaAvailable();

}  // namespace rebus
