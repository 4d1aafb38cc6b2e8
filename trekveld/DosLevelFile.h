#pragma once
// The level file read through the DOS file system, with the device-error
// numbers from the game's own hook.

#include <cstdint>

#include "trekveld/LevelFile.h"

namespace platform {
class DosFileSystem;
}

namespace trek {

class DosLevelFile final : public LevelFileAccess {
public:
    explicit DosLevelFile(platform::DosFileSystem& dos) : dos_(dos) {}
    ~DosLevelFile() override { close(); }
    DosLevelFile(const DosLevelFile&) = delete;
    DosLevelFile& operator=(const DosLevelFile&) = delete;

    bool open(const std::string& name) override;
    int read(uint8_t* buffer, int count) override;
    void close() override;
    int takeDeviceError() override;

private:
    platform::DosFileSystem& dos_;
    uint16_t handle_ = 0;
    bool isOpen_ = false;
};

}  // namespace trek
