#include "platform/dos/DosFileSystem.h"

namespace platform {

DosFileSystem::DosFileSystem() = default;
DosFileSystem::~DosFileSystem() = default;

}  // namespace platform
