#pragma once
// The standard printer device and the BIOS printer service for port 0.

#include <cstdint>

namespace platform {

class DosFileSystem;

class Printer {
public:
    explicit Printer(DosFileSystem& dos);
    ~Printer();
    void pump(uint64_t nowUs);
    void endJob();

private:
    DosFileSystem& dos_;
};

}  // namespace platform
