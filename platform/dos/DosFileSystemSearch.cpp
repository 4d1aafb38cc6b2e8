// DosFileSystem: find first / find next.

#include <sys/stat.h>
#include <unistd.h>
#include <ctime>
#include <limits>

#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosNames.h"

namespace platform {

namespace {

// Year since 1980 in the top seven bits, then four bits of month and five of day: 15 March 2024
// gives 44, 3 and 15, packed as 22639.
uint16_t dosDate(const std::tm& t) {
    return static_cast<uint16_t>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

// Seconds are stored halved to fit five bits, so odd seconds are lost: 13:45:30 packs as 28079.
uint16_t dosTime(const std::tm& t) {
    return static_cast<uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
}

// DOS dates run from 1980 to 2107; host times outside are pinned to the ends.
void stampEntry(time_t when, FindEntry& e) {
    std::tm t{};
    if (!localtime_r(&when, &t) || t.tm_year < 80) {
        e.date = (1 << 5) | 1;
        e.time = 0;
        return;
    }
    // Seven bits of year end at 2107, and a later year would overflow the field. The pinned value
    // is 31 December 2107, 23:59:58.
    if (t.tm_year > 80 + 127) {
        e.date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
        e.time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
        return;
    }
    e.date = dosDate(t);
    e.time = dosTime(t);
}

// Follows symbolic links, so a link shows as what it points to. False means the host could not
// describe the entry, and the callers leave it out.
bool statEntry(const std::string& hostPath, FindEntry& e) {
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0) return false;
    const bool dir = S_ISDIR(st.st_mode);
    e.attribute = dir ? attrDirectory : attrNormal;
    if (!dir && access(hostPath.c_str(), W_OK) != 0) e.attribute |= attrReadOnly;
    // Directories report size 0, and files too large for 32 bits report 4294967295 instead of
    // wrapping round.
    e.size = dir ? 0
                 : static_cast<uint32_t>(
                       std::min<uint64_t>(static_cast<uint64_t>(st.st_size), std::numeric_limits<uint32_t>::max()));
    stampEntry(st.st_mtime, e);
    return true;
}

std::string join(const std::string& dir, const std::string& name) {
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

// Collects the whole result at once; `findNext` then walks that list. Later changes in the
// directory therefore neither disturb a running search nor appear in it.
DosError DosFileSystem::findFirst(const std::string& pattern, uint8_t attributes, FindData& out) {
    const int d = driveOf(pattern);
    if (d < 0) return fail(DosError::invalidDrive);
    auto found = std::make_shared<std::vector<FindEntry>>();
    const DosError e = perform(DosCall::findFirst, d, [&]() -> Outcome {
        // A retry starts over, so entries from a failed attempt must not remain.
        found->clear();
        Resolved r;
        if (Outcome o = resolve(pattern, r); o.failed()) return o;
        const Outcome none = Outcome::dos(DosError::noMoreFiles);
        if (r.leaf.empty() || r.printer) return none;
        // A plain "NUL" finds the device in whatever directory is named, while "NUL.*" is searched
        // like an ordinary pattern.
        if (r.nul && !dosnames::hasWildcards(r.leaf)) {
            FindEntry nul;
            nul.name = "NUL";
            nul.attribute = attrDevice;
            stampEntry(std::time(nullptr), nul);
            found->push_back(nul);
            return {};
        }
        const bool withDirectories = (attributes & attrDirectory) != 0;
        const bool wild = dosnames::hasWildcards(r.leaf);
        const dosnames::FcbName wanted = dosnames::fcbPattern(r.leaf);
        const std::string upperLeaf = dosnames::upperCase(r.leaf);
        const std::string dirHost = hostPathOf(r.drive, r.dir);
        if (withDirectories && !r.dir.empty()) {
            std::vector<std::string> parent = r.dir;
            parent.pop_back();
            const std::pair<const char*, std::string> dots[] = {{".", dirHost}, {"..", hostPathOf(r.drive, parent)}};
            for (const auto& [name, host] : dots) {
                FindEntry entry;
                if (!dosnames::matches(wanted, dosnames::fcbName(name)) || !statEntry(host, entry)) continue;
                entry.name = name;
                found->push_back(entry);
            }
        }
        for (const HostEntry& h : r.listing->entries) {
            if (h.isDirectory && !withDirectories) continue;
            // The pattern is tried against the name DOS sees, where "*.TXT" becomes eight question
            // marks and TXT. Without wildcards the full host name matches too, so a long name
            // finds its file, though the entry reports the alias.
            const bool hit = dosnames::matches(wanted, dosnames::fcbName(h.dosName)) ||
                             (!wild && dosnames::upperCase(h.hostName) == upperLeaf);
            FindEntry entry;
            if (!hit || !statEntry(join(dirHost, h.hostName), entry)) continue;
            entry.name = h.dosName;
            found->push_back(entry);
        }
        // An empty list must end as an error, because the code after `perform` takes the first
        // entry unconditionally.
        return found->empty() ? none : Outcome{};
    });
    if (e != DosError::none) return e;
    static_cast<FindEntry&>(out) = found->front();
    // The first entry is already in `out`, so the next call continues at index 1.
    out.pending = found;
    out.next = 1;
    out.drive = static_cast<uint8_t>(drives_[static_cast<size_t>(d)].letter - 'A');
    return DosError::none;
}

DosError DosFileSystem::findNext(FindData& data) {
    int d = driveIndex(static_cast<char>('A' + data.drive));
    // If the stored number matches no drive, the current drive stands in, so that `perform` gets a
    // valid index.
    if (d < 0) d = currentDrive_;
    return perform(DosCall::findNext, d, [&]() -> Outcome {
        if (!data.pending || data.next >= data.pending->size()) return Outcome::dos(DosError::noMoreFiles);
        static_cast<FindEntry&>(data) = (*data.pending)[data.next++];
        return {};
    });
}

}  // namespace platform
