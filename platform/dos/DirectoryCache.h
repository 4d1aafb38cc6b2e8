#pragma once
// Host directories as DOS sees them: the entries DOS can know (files and
// directories, links followed), sorted by host name, each with its 8.3
// name. A listing is kept while the directory's modification time stays
// the same.

#include <sys/types.h>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HostEntry {
    std::string hostName;
    std::string dosName;
    bool isDirectory = false;
};

struct Listing {
    std::vector<HostEntry> entries;  // sorted by host name

    // The entry a DOS name denotes: its 8.3 name (or alias), else the host
    // name ignoring case (the first such in host-name order). Null if none.
    const HostEntry* find(std::string_view dosComponent) const;
};

class DirectoryCache {
public:
    // Lists `hostPath`; 0 or the host errno.
    int list(const std::string& hostPath, std::shared_ptr<const Listing>& out);

private:
    struct Cached {
        dev_t dev;
        ino_t ino;
        timespec mtime;
        std::shared_ptr<const Listing> listing;
    };
    std::map<std::string, Cached> cache_;
};

}  // namespace platform
