/*
 * Keeps a list of armed faults. A call asks begin once which fault it meets, then passes the
 * result to failAttempt before each try until its failures are used up.
 */
#include "platform/dos/FaultInjector.h"

namespace platform {

void FaultInjector::inject(DosCall call, int nthCall, InjectedFault fault) {
    if (nthCall < 1 || fault.failures < 1) return;
    pending_.push_back({call, nthCall, fault});
}

void FaultInjector::clear() { pending_.clear(); }

InjectedFault FaultInjector::begin(DosCall call) {
    InjectedFault hit{0, 0};
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The count drops only for a matching kind: with callsLeft 2, the first such call leaves 1
        // and the second takes the fault.
        if (it->call == call && --it->callsLeft == 0) {
            // Two faults aimed at the same call: the later one adds its attempts.
            hit.hostErrno = it->fault.hostErrno;
            hit.failures += it->fault.failures;
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    return hit;
}

bool FaultInjector::failAttempt(InjectedFault& fault, int& hostErrno) {
    if (fault.failures <= 0) return false;
    --fault.failures;
    hostErrno = fault.hostErrno;
    return true;
}

}  // namespace platform
