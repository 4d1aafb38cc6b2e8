#pragma once
// The DOS view of the host file system (drives, paths, 8.3 names, find
// first/next, handles) and the critical-error path that DOS programs saw.

#include <cstdint>

namespace platform {

class DosFileSystem {
public:
    DosFileSystem();
    ~DosFileSystem();
};

}  // namespace platform
