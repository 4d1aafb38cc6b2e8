#include "platform/dos/DirectoryCache.h"

#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>

#include "platform/dos/DosNames.h"

namespace platform {

namespace {

// Enough for every directory a program walks; beyond it, start afresh.
constexpr size_t maxCachedDirectories = 256;

std::string childPath(const std::string& dir, const std::string& name) {
    return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

int readListing(const std::string& hostPath, Listing& out) {
    DIR* dir = opendir(hostPath.c_str());
    if (!dir) return errno;
    std::vector<HostEntry> entries;
    int readError = 0;
    for (;;) {
        // readdir reports its own failure only through errno; a stat that
        // failed on an entry (one that vanished meanwhile) must not look
        // like one.
        errno = 0;
        dirent* d = readdir(dir);
        if (!d) {
            readError = errno;
            break;
        }
        const std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        // Links are followed; sockets, pipes and device nodes are nothing
        // a DOS program could open as a file.
        struct stat st;
        if (stat(childPath(hostPath, name).c_str(), &st) != 0) continue;
        if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
        entries.push_back({name, {}, S_ISDIR(st.st_mode)});
    }
    closedir(dir);
    if (readError != 0) return readError;
    std::sort(entries.begin(), entries.end(),
              [](const HostEntry& a, const HostEntry& b) { return a.hostName < b.hostName; });
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const HostEntry& e : entries) names.push_back(e.hostName);
    std::vector<std::string> dosNames = dosnames::shortNames(names);
    for (size_t i = 0; i < entries.size(); ++i) entries[i].dosName = std::move(dosNames[i]);
    out.entries = std::move(entries);
    return 0;
}

}  // namespace

const HostEntry* Listing::find(std::string_view dosComponent) const {
    const std::string wanted = dosnames::upperCase(dosComponent);
    for (const HostEntry& e : entries) {
        if (e.dosName == wanted) return &e;
    }
    for (const HostEntry& e : entries) {
        if (dosnames::upperCase(e.hostName) == wanted) return &e;
    }
    return nullptr;
}

int DirectoryCache::list(const std::string& hostPath, std::shared_ptr<const Listing>& out) {
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    auto it = cache_.find(hostPath);
    if (it != cache_.end() && it->second.dev == st.st_dev && it->second.ino == st.st_ino &&
        sameTime(it->second.mtime, st.st_mtim)) {
        out = it->second.listing;
        return 0;
    }
    auto listing = std::make_shared<Listing>();
    if (const int err = readListing(hostPath, *listing); err != 0) return err;
    // File systems stamp times at a coarse tick: a directory changed within
    // the last moments may change again under the same stamp, so it is only
    // remembered once its stamp lies safely in the past.
    const bool settled = st.st_mtim.tv_sec + 1 < std::time(nullptr);
    if (settled) {
        if (cache_.size() >= maxCachedDirectories) cache_.clear();
        cache_[hostPath] = Cached{st.st_dev, st.st_ino, st.st_mtim, listing};
    }
    out = std::move(listing);
    return 0;
}

}  // namespace platform
