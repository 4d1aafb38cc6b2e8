#include "platform/dos/FaultInjector.h"

namespace platform {

void FaultInjector::inject(DosCall call, int nthCall, FaultSpec spec) {
    if (nthCall < 1 || spec.failures < 1) return;
    pending_.push_back({call, nthCall, spec});
}

void FaultInjector::clear() { pending_.clear(); }

FaultSpec FaultInjector::begin(DosCall call) {
    FaultSpec hit{0, 0};
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->call == call && --it->callsLeft == 0) {
            // Two faults aimed at the same call: the later one adds its attempts.
            hit.hostErrno = it->spec.hostErrno;
            hit.failures += it->spec.failures;
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    return hit;
}

bool FaultInjector::failAttempt(FaultSpec& fault, int& hostErrno) {
    if (fault.failures <= 0) return false;
    --fault.failures;
    hostErrno = fault.hostErrno;
    return true;
}

}  // namespace platform
