/*
 * Maps DOS drives and paths onto host directories and runs file operations under DOS error rules.
 * Each drive holds a host root and its own current directory as a list of host names; parse splits
 * a DOS path, and resolve walks it through cached directory listings to a host entry, a device or
 * a missing leaf. Operations that can meet device errors wrap their work in perform, which repeats
 * it for as long as the critical-error handler answers retry. Failures end in lastError_, through
 * fail or raiseCriticalError. Drives are only ever appended, so an index into drives_ stays valid
 * once obtained.
 */
#include "platform/dos/DosFileSystem.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/Process.h"
#include "platform/dos/DosErrors.h"
#include "platform/dos/DosNames.h"
#include "platform/dos/OpenFile.h"

namespace platform {

namespace {

constexpr char lastDrive = 'Z';
// A program the user aborted from a device error did not end well.
constexpr int abortExitCode = 1;

char upperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Empty pieces are dropped, so "/a//b/" gives a and b, and "/" gives an empty list, the form in
// which a drive's root directory is kept.
std::vector<std::string> splitHostPath(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) out.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string workingDirectory() {
    std::string buffer(256, '\0');
    // getcwd reports a buffer that is too small with ERANGE, so the buffer doubles until the path
    // fits; any other failure falls back to the root.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    // Going through c_str cuts the string at the terminator; returning the buffer itself would
    // keep its trailing zero bytes.
    return buffer.c_str();
}

// The environment comes first and the password database second. An empty result makes mountedMedia
// skip the per-user folders.
std::string userName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* pw = getpwuid(getuid())) return pw->pw_name;
    return {};
}

// The mount points under the usual media folders, in path order: only a
// folder on another device than its parent is a medium.
std::vector<std::string> mountedMedia() {
    const std::string user = userName();
    std::vector<std::string> bases = {"/media", "/mnt"};
    if (!user.empty()) {
        bases.push_back("/media/" + user);
        bases.push_back("/run/media/" + user);
    }
    std::vector<std::string> found;
    for (const std::string& base : bases) {
        struct stat baseStat;
        if (stat(base.c_str(), &baseStat) != 0) continue;
        DIR* dir = opendir(base.c_str());
        if (!dir) continue;
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            const std::string path = base + "/" + name;
            struct stat st;
            // stat follows links, so the device compared is that of the target. An ordinary
            // subfolder shares its parent's device and is passed over, as is an entry that
            // vanished since readdir returned it.
            if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_dev == baseStat.st_dev) continue;
            found.push_back(path);
        }
        closedir(dir);
    }
    // readdir gives no useful order; sorting makes the drive letters follow the paths.
    std::sort(found.begin(), found.end());
    return found;
}

// Only injected faults use this, since a real attempt reports its own op. Create counts as a
// write, so an injected EIO there becomes a write fault rather than a general failure.
HostOp hostOpOf(DosCall call) {
    if (call == DosCall::read) return HostOp::read;
    if (call == DosCall::write || call == DosCall::create) return HostOp::write;
    return HostOp::other;
}

// Ignoring makes perform report success, so it is limited to calls on a file that is already open.
// A path lookup or a create would have no result to hand back.
bool ignoreAllowed(DosCall call) {
    return call == DosCall::read || call == DosCall::write || call == DosCall::close || call == DosCall::seek;
}

}  // namespace

DosFileSystem::DosFileSystem() {
    addDrive('C', "/", false);
    // Setting the source is what lets refreshMedia find drives later. The other constructors leave
    // it unset and so keep a fixed set of drives.
    mediaSource_ = mountedMedia;
    refreshMedia();
    drives_[0].current = splitHostPath(workingDirectory());
    OpenFile::addStandardHandles(handles_);
}

DosFileSystem::DosFileSystem(const std::vector<std::string>& removableRoots) : DosFileSystem("/", removableRoots) {}

// Drive C may be rooted below the host root. The host's working directory becomes the current
// directory only if it lies inside that root: with root /srv/c and working directory /srv/c/games,
// drive C starts in games; from /home it starts at its root.
DosFileSystem::DosFileSystem(const std::string& driveCRoot, const std::vector<std::string>& removableRoots) {
    addDrive('C', driveCRoot, false);
    char letter = 'D';
    for (const std::string& root : removableRoots) {
        if (letter > lastDrive) break;
        addDrive(letter++, root, true);
    }
    const std::vector<std::string> root = splitHostPath(driveCRoot);
    std::vector<std::string> here = splitHostPath(workingDirectory());
    if (here.size() >= root.size() && std::equal(root.begin(), root.end(), here.begin()))
        here.erase(here.begin(), here.begin() + static_cast<std::ptrdiff_t>(root.size()));
    else
        here.clear();
    drives_[0].current = here;
    OpenFile::addStandardHandles(handles_);
}

DosFileSystem::~DosFileSystem() = default;

// Device and inode together identify the root directory, and probe later compares them to notice a
// medium that was removed or exchanged. If stat fails the drive is still added, with both left at
// their initial values.
void DosFileSystem::addDrive(char letter, const std::string& root, bool removable) {
    Drive d;
    d.letter = letter;
    d.root = root;
    d.removable = removable;
    struct stat st;
    if (stat(root.c_str(), &st) == 0) {
        d.device = st.st_dev;
        d.rootInode = st.st_ino;
    }
    drives_.push_back(std::move(d));
}

// Adds newly mounted media and updates exchanged ones, but removes no drive: a medium that has
// gone keeps its letter, and probe reports it as absent.
void DosFileSystem::refreshMedia() {
    if (!mediaSource_) return;
    for (const std::string& root : mediaSource_()) {
        struct stat st;
        if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        const auto known =
            std::find_if(drives_.begin(), drives_.end(), [&](const Drive& d) { return d.removable && d.root == root; });
        if (known != drives_.end()) {
            if (known->device != st.st_dev || known->rootInode != st.st_ino) {
                // Another medium in the same drive, as a floppy changed.
                known->device = st.st_dev;
                known->rootInode = st.st_ino;
                // The old directory names belong to the previous medium, so the drive goes back to
                // its root.
                known->current.clear();
            }
            continue;
        }
        // One medium mounted at two places counts once.
        if (std::any_of(drives_.begin(), drives_.end(),
                        [&](const Drive& d) { return d.device == st.st_dev && d.rootInode == st.st_ino; }))
            continue;
        // Letters run on from the last drive added; letters are not reused, so the last entry in
        // drives_ holds the highest one.
        const char letter = static_cast<char>(drives_.back().letter + 1);
        if (letter > lastDrive) break;
        addDrive(letter, root, true);
    }
}

// --- drives ---------------------------------------------------------------

int DosFileSystem::driveIndex(char letter) const {
    const char l = upperLetter(letter);
    for (size_t i = 0; i < drives_.size(); ++i) {
        if (drives_[i].letter == l) return static_cast<int>(i);
    }
    return -1;
}

std::string DosFileSystem::driveLetters() {
    refreshMedia();
    std::string out;
    for (const Drive& d : drives_) out += d.letter;
    return out;
}

bool DosFileSystem::driveExists(char letter) const { return driveIndex(letter) >= 0; }

char DosFileSystem::currentDrive() const { return drives_[static_cast<size_t>(currentDrive_)].letter; }

DosError DosFileSystem::setCurrentDrive(char letter) {
    const int d = driveIndex(letter);
    if (d < 0) return fail(DosError::invalidDrive);
    currentDrive_ = d;
    return DosError::none;
}

// Returns 0 when the medium is present, else ENOMEDIUM, which mapHostError turns into drive not
// ready. Fixed drives are not checked.
int DosFileSystem::probe(int drive) const {
    const Drive& d = drives_[static_cast<size_t>(drive)];
    if (!d.removable) return 0;
    struct stat st;
    if (stat(d.root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ENOMEDIUM;
    // Unmounted: the folder is still there, but on another device.
    if (st.st_dev != d.device || st.st_ino != d.rootInode) return ENOMEDIUM;
    return 0;
}

int DosFileSystem::probeMedium(int drive) {
    const int e = probe(drive);
    if (e == 0 || !drives_[static_cast<size_t>(drive)].removable) return e;
    // The medium may have been changed since the drives were last looked
    // at: then the retry the user was offered finds it.
    refreshMedia();
    return probe(drive);
}

// The check for a trailing slash keeps a root of "/" from giving "//games"; with no names the
// result is the root itself.
std::string DosFileSystem::hostPathOf(int drive, const std::vector<std::string>& names) const {
    std::string path = drives_[static_cast<size_t>(drive)].root;
    for (const std::string& n : names) {
        if (path.empty() || path.back() != '/') path += '/';
        path += n;
    }
    return path;
}

// --- paths ------------------------------------------------------------------

int DosFileSystem::driveOf(const std::string& path) const {
    if (path.size() >= 2 && path[1] == ':') return driveIndex(path[0]);
    return currentDrive_;
}

// Works on the text alone and touches no directory. Both slash kinds separate. For example,
// "C:\GAMES\" gives absolute and the parts GAMES and an empty one, while "C:GAMES" gives the
// single part GAMES, relative to that drive's current directory.
DosFileSystem::Outcome DosFileSystem::parse(const std::string& path, int& drive, bool& absolute,
                                            std::vector<std::string>& parts) const {
    std::string rest = path;
    std::replace(rest.begin(), rest.end(), '/', '\\');
    drive = currentDrive_;
    if (rest.size() >= 2 && rest[1] == ':') {
        drive = driveIndex(rest[0]);
        if (drive < 0) return Outcome::dos(DosError::invalidDrive);
        rest.erase(0, 2);
    }
    absolute = !rest.empty() && rest[0] == '\\';
    parts.clear();
    size_t start = absolute ? 1 : 0;
    while (start <= rest.size()) {
        size_t end = rest.find('\\', start);
        if (end == std::string::npos) end = rest.size();
        parts.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    // A path ending in a backslash (or empty) names the directory itself,
    // which is what the empty last part stands for; empty inner parts are
    // doubled backslashes and mean nothing.
    for (size_t i = 0; i + 1 < parts.size();) {
        if (parts[i].empty()) {
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return {};
}

// Walks the path to out.dir, the host names of the containing directory, and out.leaf, the last
// name as typed. From current directory GAMES, "..\DOCS\A.TXT" first steps back to the root, then
// looks up DOCS there and leaves A.TXT as the leaf. A missing leaf is not an error: entry stays
// null and the caller decides, since it may be about to create the file.
DosFileSystem::Outcome DosFileSystem::resolve(const std::string& path, Resolved& out) {
    bool absolute = false;
    std::vector<std::string> parts;
    if (Outcome o = parse(path, out.drive, absolute, parts); o.failed()) return o;
    // Checked before the walk, because the empty folder left behind by an unmounted medium would
    // otherwise make files look merely missing.
    if (const int e = probeMedium(out.drive); e != 0) return Outcome::host(e, HostOp::other);
    out.dir = absolute ? std::vector<std::string>() : drives_[static_cast<size_t>(out.drive)].current;
    const Outcome notFound = Outcome::dos(DosError::pathNotFound);
    // A directory that is missing becomes pathNotFound, a plain error; other host errors keep
    // their errno so that perform can raise them as critical. An errno of 0 passes through as
    // success.
    auto listDir = [&]() -> Outcome {
        const int e = directories_.list(hostPathOf(out.drive, out.dir), out.listing);
        if (e == ENOENT || e == ENOTDIR) return notFound;
        return Outcome::host(e, HostOp::other);
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool last = i + 1 == parts.size();
        if (part == "." || (last && part.empty())) continue;
        if (part == "..") {
            // At the root there is nothing to remove, so ".." stays there.
            if (!out.dir.empty()) out.dir.pop_back();
            continue;
        }
        if (last) {
            out.leaf = part;
            break;
        }
        if (Outcome o = listDir(); o.failed()) return o;
        const HostEntry* e = out.listing->find(part);
        if (!e || !e->isDirectory) return notFound;
        out.dir.push_back(e->hostName);
    }
    // The directory must exist even when the leaf is a device or missing.
    if (Outcome o = listDir(); o.failed()) return o;
    if (out.leaf.empty()) return {};
    // Device names are tested before the listing, so they win over a host file of the same name in
    // whatever directory the path gives.
    out.nul = dosnames::isNulDevice(out.leaf);
    out.printer = !out.nul && dosnames::isPrinterDevice(out.leaf);
    // The entry points into out.listing, so that shared pointer must live as long as the entry is
    // used, even if the cache drops its own copy.
    if (!out.nul && !out.printer) out.entry = out.listing->find(out.leaf);
    return {};
}

// The short name depends on the other names in the directory, so it is taken from the parent's
// listing. If the parent cannot be read or no longer holds the name, the upper-cased host name
// stands in.
std::string DosFileSystem::dosNameOf(const std::string& parentHost, const std::string& hostName) {
    std::shared_ptr<const Listing> listing;
    if (directories_.list(parentHost, listing) == 0) {
        for (const HostEntry& e : listing->entries) {
            if (e.hostName == hostName) return e.dosName;
        }
    }
    return dosnames::upperCase(hostName);
}

// Each name is translated in the listing of the directory above it, so parent grows one step
// behind. The result has no drive or leading backslash and is empty for the root.
std::string DosFileSystem::dosDirectory(int drive, const std::vector<std::string>& names) {
    std::string out;
    std::vector<std::string> parent;
    for (const std::string& n : names) {
        if (!out.empty()) out += '\\';
        out += dosNameOf(hostPathOf(drive, parent), n);
        parent.push_back(n);
    }
    return out;
}

DosError DosFileSystem::currentDirectory(char drive, std::string& out) {
    // A drive of 0, not the character '0', means the current drive.
    const int d = drive == 0 ? currentDrive_ : driveIndex(drive);
    if (d < 0) return fail(DosError::invalidDrive);
    return perform(DosCall::currentDirectory, d, [&]() -> Outcome {
        if (const int e = probeMedium(d); e != 0) return Outcome::host(e, HostOp::other);
        out = dosDirectory(d, drives_[static_cast<size_t>(d)].current);
        return {};
    });
}

DosError DosFileSystem::changeDirectory(const std::string& path) {
    const int d = driveOf(path);
    if (d < 0) return fail(DosError::invalidDrive);
    return perform(DosCall::changeDirectory, d, [&]() -> Outcome {
        Resolved r;
        if (Outcome o = resolve(path, r); o.failed()) return o;
        std::vector<std::string> names = r.dir;
        if (!r.leaf.empty()) {
            // Devices have no entry, so they are refused here together with files and missing
            // names.
            if (!r.entry || !r.entry->isDirectory) return Outcome::dos(DosError::pathNotFound);
            names.push_back(r.entry->hostName);
        }
        // Assigned only once the whole path has resolved, so a failure leaves the old directory in
        // place. It changes the directory of the drive named in the path, not which drive is
        // current.
        drives_[static_cast<size_t>(r.drive)].current = std::move(names);
        return {};
    });
}

// Resolves the path as text, without requiring it to exist or its medium to be present. From
// C:\GAMES, "..\data\x.txt" gives C:\DATA\X.TXT. Only the current directory is translated to short
// names; typed parts are just upper-cased.
DosError DosFileSystem::makeAbsolute(const std::string& path, std::string& out) {
    int drive = 0;
    bool absolute = false;
    std::vector<std::string> parts;
    if (Outcome o = parse(path, drive, absolute, parts); o.error != DosError::none) return fail(o.error);
    std::vector<std::string> names;
    if (!absolute) {
        const Drive& d = drives_[static_cast<size_t>(drive)];
        std::vector<std::string> parent;
        for (const std::string& n : d.current) {
            names.push_back(dosNameOf(hostPathOf(drive, parent), n));
            parent.push_back(n);
        }
    }
    for (const std::string& part : parts) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.push_back(dosnames::upperCase(part));
    }
    out = std::string(1, drives_[static_cast<size_t>(drive)].letter) + ":\\";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += '\\';
        out += names[i];
    }
    return DosError::none;
}

// Does not go through perform: a missing medium is returned as an error code without calling the
// critical-error handler, so there is no retry.
DosError DosFileSystem::hostPath(const std::string& path, std::string& out) {
    Resolved r;
    const Outcome o = resolve(path, r);
    if (o.error != DosError::none) return fail(o.error);
    if (o.hostErrno != 0) return fail(mapHostError(o.hostErrno, HostOp::other).error);
    if (r.nul) {
        out = "/dev/null";
        return DosError::none;
    }
    if (r.printer) return fail(DosError::accessDenied);
    out = hostPathOf(r.drive, r.dir);
    if (r.leaf.empty()) return DosError::none;
    // A missing leaf still gets a host path, under the name it would be created with; an empty
    // name means that none could be formed.
    std::string name = r.entry ? r.entry->hostName : dosnames::creatableName(r.leaf);
    if (name.empty()) return fail(DosError::pathNotFound);
    if (out.back() != '/') out += '/';
    out += name;
    return DosError::none;
}

DosError DosFileSystem::dosDirectoryOf(const std::string& hostDirectory, std::string& out) {
    const int d = driveIndex('C');
    if (d < 0 || hostDirectory.empty() || hostDirectory.front() != '/') return fail(DosError::pathNotFound);
    std::vector<std::string> names;
    size_t at = 0;
    while (at < hostDirectory.size()) {
        // find returns npos after the last slash, and min turns that into the end of the string.
        const size_t end = std::min(hostDirectory.find('/', at), hostDirectory.size());
        if (end > at) names.push_back(hostDirectory.substr(at, end - at));
        at = end + 1;
    }
    const std::string inside = dosDirectory(d, names);
    // The root already ends in a backslash; deeper directories get one added, so a file name can
    // be appended to either.
    out = "C:\\" + inside + (inside.empty() ? "" : "\\");
    return DosError::none;
}

// --- errors -----------------------------------------------------------------

DosError DosFileSystem::fail(DosError error, ErrorLocus locus) {
    lastError_ = describeError(error, locus);
    return error;
}

void DosFileSystem::setCriticalErrorHandler(std::function<int(const CriticalError&)> handler) {
    handler_ = std::move(handler);
}

int DosFileSystem::raiseCriticalError(const CriticalError& error) {
    // Recorded before the handler runs, so the record is already in place while the handler
    // decides.
    lastError_ = describeError(static_cast<DosError>(error.extendedCode), static_cast<ErrorLocus>(error.locus));
    if (!handler_) return answerFail;
    const int answer = handler_(error);
    if (answer == answerAbort) exitProgram(abortExitCode);
    // An answer outside the known range counts as fail, so a faulty handler cannot cause an
    // endless retry or a false success.
    if (answer < answerIgnore || answer > answerFail) return answerFail;
    return answer;
}

// The attempt may run many times, so it must start afresh on each call and change lasting state
// only when it succeeds. The drive must be a valid index, as it is used to report a critical
// error.
DosError DosFileSystem::perform(DosCall call, int drive, const std::function<Outcome()>& attempt, bool* ignored) {
    // Taken once, outside the loop, so that the retries of one call share the same injected fault.
    InjectedFault fault = faults_.begin(call);
    for (;;) {
        Outcome o;
        int injected = 0;
        if (FaultInjector::failAttempt(fault, injected)) {
            o.hostErrno = injected;
            o.op = hostOpOf(call);
        } else {
            o = attempt();
        }
        // A host errno takes precedence; the DOS error in the outcome counts only when there is
        // none, and it never reaches the handler.
        if (o.hostErrno == 0) {
            if (o.error != DosError::none) return fail(o.error);
            return DosError::none;
        }
        const ErrorMapping m = mapHostError(o.hostErrno, o.op);
        if (!m.critical) return fail(m.error);
        CriticalError ce;
        ce.code = static_cast<uint8_t>(m.criticalCode);
        // Drives are numbered from A as 0, so C is reported as 2.
        ce.drive = static_cast<uint8_t>(drives_[static_cast<size_t>(drive)].letter - 'A');
        ce.isDisk = true;
        ce.extendedCode = code(m.error);
        ce.locus = static_cast<uint8_t>(ErrorLocus::blockDevice);
        const int answer = raiseCriticalError(ce);
        if (answer == answerRetry) continue;
        if (answer == answerIgnore && ignoreAllowed(call)) {
            // The return value is the same as for real success; only this flag tells the caller
            // that the operation did not take place as asked.
            if (ignored) *ignored = true;
            return DosError::none;
        }
        // Reached on fail, and on ignore where that is not allowed. raiseCriticalError has already
        // recorded the error with the block device as its locus, so fail is not called again.
        return m.error;
    }
}

}  // namespace platform
