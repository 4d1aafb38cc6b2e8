/*
 * Builds a list of candidate folders from the running executable's path and the build's macros,
 * then keeps those that exist. The search walks that list afresh on each call, so folders created
 * meanwhile are found. Filesystem errors go into an error_code, and a folder that can't be
 * resolved is skipped.
 */
#include "platform/DataFiles.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Set by the build: the relative way from the installed programs' folder
// to the games data folder, the configured absolute one, and the source tree.
#ifndef SAVANNA_BIN_TO_DATA
#define SAVANNA_BIN_TO_DATA "../share/games"
#endif
#ifndef SAVANNA_DATA_DIR
#define SAVANNA_DATA_DIR ""
#endif
#ifndef SAVANNA_SOURCE_DIR
#define SAVANNA_SOURCE_DIR ""
#endif

// Where each program's shipped files lie in the source tree.
fs::path sourceFolder(std::string_view program) {
    const fs::path root = SAVANNA_SOURCE_DIR;
    // Without this, an empty root would give the relative path "assets/...", looked up in the
    // current directory. The empty result is skipped by dataFolders.
    if (root.empty()) return {};
    if (program == "trekveld") return root / "assets" / "trekveld" / "levels";
    return root / "assets" / std::string(program);
}

bool sameIgnoringCase(const std::string& a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // toupper is undefined for negative values, which a plain char above 127 can be.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::vector<fs::path> dataFolders(std::string_view program) {
    std::error_code error;
    std::vector<fs::path> candidates;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        candidates.push_back(exe.parent_path());
        candidates.push_back(exe.parent_path() / SAVANNA_BIN_TO_DATA / std::string(program));
    }
    if (std::string_view(SAVANNA_DATA_DIR).size() > 0)
        candidates.push_back(fs::path(SAVANNA_DATA_DIR) / std::string(program));
    candidates.push_back(sourceFolder(program));

    std::vector<fs::path> folders;
    for (const fs::path& c : candidates) {
        if (c.empty() || !fs::is_directory(c, error)) continue;
        const fs::path canonical = fs::weakly_canonical(c, error);
        if (error) continue;
        // Canonical paths make two routes to one folder compare equal; the earlier position wins.
        if (std::find(folders.begin(), folders.end(), canonical) == folders.end()) folders.push_back(canonical);
    }
    return folders;
}

std::string findDataFile(std::string_view program, std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    std::error_code error;
    // Both passes finish in one folder before the next is tried, so "LEVEL1.DAT" in the first
    // folder beats an exact "level1.dat" in the second.
    for (const fs::path& folder : dataFolders(program)) {
        const fs::path exact = folder / std::string(name);
        if (fs::is_regular_file(exact, error)) return exact.string();
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (it->is_regular_file(error) && sameIgnoringCase(it->path().filename().string(), name))
                return it->path().string();
        }
    }
    return {};
}

}  // namespace platform
