/*
 * Reads a level file through DOS, holding one handle at a time; the open flag tells whether that
 * handle counts.
 */
#include "trekveld/DosLevelFile.h"

#include "platform/dos/DosFileSystem.h"
#include "trekveld/DeviceErrorHook.h"

namespace trek {

bool DosLevelFile::open(const std::string& name) {
    // Opening again gives up the earlier handle first, so it is not lost.
    close();
    isOpen_ = dos_.open(name, platform::OpenMode::read, handle_) == platform::DosError::none;
    return isOpen_;
}

int DosLevelFile::read(uint8_t* buffer, int count) {
    if (!isOpen_ || count <= 0) return 0;
    size_t got = 0;
    // A failed read returns 0, just as the end of the file does.
    if (dos_.read(handle_, buffer, static_cast<size_t>(count), got) != platform::DosError::none) return 0;
    return static_cast<int>(got);
}

void DosLevelFile::close() {
    if (!isOpen_) return;
    isOpen_ = false;
    dos_.close(handle_);
}

int DosLevelFile::takeDeviceError() { return trek::takeDeviceError(); }

}  // namespace trek
