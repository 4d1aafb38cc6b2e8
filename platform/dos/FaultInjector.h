#pragma once
// Failures on demand for tests: the n-th future call of a kind meets a
// chosen host error for a chosen number of attempts, so that the device
// error path (the handler, its retry, its failure) can be exercised
// without a failing disk or printer.

#include <vector>

#include "platform/dos/DosTypes.h"

namespace platform {

class FaultInjector {
public:
    // `nthCall` counts calls of that kind from now on; 1 is the next one.
    void inject(DosCall call, int nthCall, InjectedFault fault);
    void clear();

    // One call of this kind begins: the fault it meets, `failures` 0 when none.
    InjectedFault begin(DosCall call);

    // Within a call: true (with the errno) when this attempt is to fail.
    static bool failAttempt(InjectedFault& fault, int& hostErrno);

private:
    struct Pending {
        DosCall call;
        int callsLeft;
        InjectedFault fault;
    };
    std::vector<Pending> pending_;
};

}  // namespace platform
