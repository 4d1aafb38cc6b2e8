/*
 * Two independent yes-or-no tests that keep no state.
 */
#include "rebus/StartupChecks.h"

#include "platform/video/Canvas.h"
#include "platform/video/Video.h"

namespace rebus {

bool dosVersionAccepted(const platform::DosVersion& version) {
    // The minor counts only for major 3: 4.0 passes, 3.20 fails.
    return version.major > 3 || (version.major == 3 && version.minor >= 30);
}

bool vgaAvailable() { return platform::gfx::currentVideo().modeAvailable(platform::modeVga16); }

}  // namespace rebus
