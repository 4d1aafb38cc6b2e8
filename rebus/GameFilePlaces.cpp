/*
 * Finds files through the program's DOS view, trying the current directory before the data folder
 * for the tile set. Directories and names are joined by plain concatenation, so a directory must
 * end in a separator or be empty.
 */
#include "rebus/GameFilePlaces.h"

#include <filesystem>

#include "platform/DataFiles.h"
#include "platform/Session.h"
#include "platform/dos/DosFileSystem.h"

namespace rebus {

const char* const tileSetName = "VUROR.TLS";

bool normalFileExists(const std::string& path) {
    platform::FindData found;
    return platform::currentDos().findFirst(path, platform::attrNormal, found) == platform::DosError::none &&
           !(found.attribute & platform::attrDirectory);
}

std::string dataDirectory() {
    const std::string shipped = platform::findDataFile("rebus", tileSetName);
    if (shipped.empty()) return {};
    std::string out;
    if (platform::currentDos().dosDirectoryOf(std::filesystem::path(shipped).parent_path().string(), out) !=
        platform::DosError::none)
        return {};
    return out;
}

std::string tileSetPath() {
    if (normalFileExists(tileSetName)) return tileSetName;
    const std::string shipped = dataDirectory();
    // With no data folder either, the bare name is returned, and the failure shows when the file
    // is opened.
    return shipped.empty() ? tileSetName : shipped + tileSetName;
}

int countRebusFiles(const std::string& directory, std::string& firstName) {
    platform::DosFileSystem& dos = platform::currentDos();
    platform::FindData found;
    int count = 0;
    for (platform::DosError e = dos.findFirst(directory + "*.RBS", platform::attrNormal, found);
         e == platform::DosError::none; e = dos.findNext(found)) {
        if (found.attribute & platform::attrDirectory) continue;
        // The first name is the first one found, with no sorting here; firstName keeps its old
        // value when nothing matches.
        if (count++ == 0) firstName = found.name;
    }
    return count;
}

}  // namespace rebus
