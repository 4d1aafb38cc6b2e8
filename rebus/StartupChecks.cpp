#include "rebus/StartupChecks.h"

#include "platform/video/Graphics.h"
#include "platform/video/Video.h"

namespace rebus {

bool dosVersionAccepted(const platform::DosVersion& version) {
    return version.major > 3 || (version.major == 3 && version.minor >= 30);
}

bool vgaAvailable() { return platform::gfx::testMode(platform::modeVga16); }

}  // namespace rebus
