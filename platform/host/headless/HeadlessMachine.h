#pragma once
// For tests: a machine on a fresh headless host, with the host at hand for
// injecting input and reading what was shown and sounded.

#include <memory>

#include "platform/Machine.h"
#include "platform/host/headless/HeadlessHost.h"

namespace platform::testing {

class HeadlessMachine {
public:
    HeadlessMachine() {
        auto h = std::make_unique<host::HeadlessHost>();
        host_ = h.get();
        machine_ = std::make_unique<Machine>(std::move(h));
    }

    host::HeadlessHost& host() { return *host_; }
    Machine& machine() { return *machine_; }

private:
    host::HeadlessHost* host_ = nullptr;  // owned by the machine
    std::unique_ptr<Machine> machine_;
};

}  // namespace platform::testing
