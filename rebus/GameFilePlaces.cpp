#include "rebus/GameFilePlaces.h"

#include <filesystem>

#include "platform/Machine.h"
#include "platform/dos/DosFileSystem.h"

namespace rebus {

const char* const tileSetName = "VUROR.TLS";

bool normalFileExists(const std::string& path) {
    platform::FindData found;
    return platform::machine().dos().findFirst(path, platform::attrNormal, found) == platform::DosError::none &&
           !(found.attribute & platform::attrDirectory);
}

std::string programDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    std::string out;
    if (platform::machine().dos().dosDirectoryOf(program.parent_path().string(), out) != platform::DosError::none)
        return {};
    return out;
}

std::string tileSetPath() {
    if (normalFileExists(tileSetName)) return tileSetName;
    const std::string beside = programDirectory() + tileSetName;
    return normalFileExists(beside) ? beside : tileSetName;
}

int countRebusFiles(const std::string& directory, std::string& firstName) {
    platform::DosFileSystem& dos = platform::machine().dos();
    platform::FindData found;
    int count = 0;
    for (platform::DosError e = dos.findFirst(directory + "*.RBS", platform::attrNormal, found);
         e == platform::DosError::none; e = dos.findNext(found)) {
        if (found.attribute & platform::attrDirectory) continue;
        if (count++ == 0) firstName = found.name;
    }
    return count;
}

}  // namespace rebus
