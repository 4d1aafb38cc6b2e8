#pragma once
// What the machine must offer before the game starts.

#include "platform/dos/DosTypes.h"

namespace rebus {

// DOS 3.30 or later.
bool dosVersionAccepted(const platform::DosVersion& version);

// The adapter offers the 640x480 16-colour mode. Whether a desktop is there
// to show it is a separate question, asked after the switches, so that the
// printing switches work without one.
bool vgaAvailable();

}  // namespace rebus
