#pragma once
// The DOS view of the host file system, and DOS's device-error path.
//
// Drives: C: is the host root "/". Removable media the host has mounted
// (mount points under /media/$USER, /run/media/$USER and /mnt) follow as
// D:, E:, ... in the sorted order of their host paths; A: and B: do not
// exist. The current drive at start is C: and its current directory the
// process's working directory. A removable drive whose medium has gone
// (its root missing or no longer mounted) is "not ready".
//
// Paths take backslashes (slashes too), a drive letter, "." and ".."
// (never above a drive's root). Names are matched ignoring case; host names
// that are no legal 8.3 name show under stable aliases ("LONG~K3F.TXT", see
// DosNames.h), which open the file they stand for. The device NUL exists in
// every directory, with any extension, and opens as an empty sink; PRN and
// LPT1 open the printer.
//
// Errors: every call answers a DosError. Host errors that DOS met as device
// errors (DosErrors.h lists the table) go first to the critical-error
// handler, inside the failing call, which answers ignore, retry, abort or
// fail (CriticalAnswer). Without a handler the call fails. Ignore skips the
// failed transfer: a read reports the bytes it got before the failure, a
// write reports all its bytes as written, and the file position does not
// move past the failure; calls that make something (open, create, a search,
// a directory query or change) cannot be ignored and fail instead, as DOS
// turned a disallowed ignore into fail. After fail the call returns the
// extended error code (21 for a drive not ready, ...).

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/DirectoryCache.h"
#include "platform/dos/DosErrors.h"
#include "platform/dos/DosTypes.h"
#include "platform/dos/FaultInjector.h"

namespace platform {

// A character device that DOS writes reach through a handle: the printer.
class DosCharacterDevice {
public:
    virtual ~DosCharacterDevice() = default;
    // Writes `size` bytes, raising device errors itself; `written` is how
    // many were taken (all of them when the handler said ignore).
    virtual DosError writeDevice(const uint8_t* data, size_t size, size_t& written) = 0;
};

class DosFileSystem {
public:
    // The standard handles DOS opened for every program.
    static constexpr uint16_t stdIn = 0;
    static constexpr uint16_t stdOut = 1;
    static constexpr uint16_t stdErr = 2;
    static constexpr uint16_t stdAux = 3;
    static constexpr uint16_t stdPrn = 4;

    DosFileSystem();
    // Drives D:, E:, ... on these host directories instead of the mounted
    // media (for tests).
    explicit DosFileSystem(const std::vector<std::string>& removableRoots);
    // Drive C: on `driveCRoot` instead of "/" (for tests that must not see
    // what other processes do elsewhere), starting in the working directory
    // when it lies inside, else at C:'s root.
    DosFileSystem(const std::string& driveCRoot, const std::vector<std::string>& removableRoots);
    ~DosFileSystem();
    DosFileSystem(const DosFileSystem&) = delete;
    DosFileSystem& operator=(const DosFileSystem&) = delete;

    DosVersion version() const { return {}; }

    // Where the media are: the host folders mounted as media now. By default
    // the mount points under /media, /media/$USER, /run/media/$USER and /mnt;
    // the constructors that take their drives' roots have none.
    using MediaSource = std::function<std::vector<std::string>()>;
    void setMediaSource(MediaSource source) { mediaSource_ = std::move(source); }

    // Drives, by letter ('A'..'Z', either case). Asking for the letters
    // looks for media again: one mounted since becomes a further drive, and
    // a drive whose mount point holds another medium now reads that one, from
    // its root. Letters once given stay; a medium gone leaves its drive not
    // ready.
    std::string driveLetters();
    bool driveExists(char letter) const;
    char currentDrive() const;
    DosError setCurrentDrive(char letter);

    // The current directory of a drive (0 = the current drive) as DOS
    // gives it: no drive, no leading backslash, "" at the root. Probes the
    // drive, so a drive without its medium raises "not ready".
    DosError currentDirectory(char drive, std::string& out);
    // Changes the current directory of the path's drive.
    DosError changeDirectory(const std::string& path);
    // "C:\GAMES\..\X" -> "C:\X"; relative paths start at the drive's
    // current directory; names are upper-cased, nothing need exist.
    DosError makeAbsolute(const std::string& path, std::string& out);
    // The host file or directory a DOS path names (for host libraries
    // that open files themselves). The last name need not exist.
    DosError hostPath(const std::string& path, std::string& out);
    // The other way: the DOS name ("C:\\...\\", ending in a separator) of
    // an absolute host directory, with the aliases its long names have.
    DosError dosDirectoryOf(const std::string& hostDirectory, std::string& out);

    // Searches. `attributes` with attrDirectory finds directories as well
    // as files (and "." and ".." outside a root); without it, files only.
    DosError findFirst(const std::string& pattern, uint8_t attributes, FindData& out);
    DosError findNext(FindData& data);

    // Files, through handles.
    DosError open(const std::string& path, OpenMode mode, uint16_t& handle);
    DosError create(const std::string& path, uint16_t& handle);  // creates or truncates
    DosError read(uint16_t handle, void* buffer, size_t size, size_t& got);
    // Zero bytes cuts (or extends) the file at its position, as DOS did.
    DosError write(uint16_t handle, const void* data, size_t size, size_t& written);
    DosError seek(uint16_t handle, int64_t offset, SeekOrigin origin, uint32_t& position);
    DosError close(uint16_t handle);
    // One byte, 0..255; -1 at the end of the file or on an error (`read`
    // tells the two apart).
    int readByte(uint16_t handle);
    bool writeByte(uint16_t handle, uint8_t byte);

    // The last error of any call, as the extended error query reported it.
    // Inside the critical-error handler it describes the error at hand.
    ExtendedError extendedError() const { return lastError_; }

    // The program's critical-error handler; an empty function removes it.
    void setCriticalErrorHandler(std::function<int(const CriticalError&)> handler);
    // Hands a device error to the handler and returns its answer (fail
    // without a handler). Abort ends the program here.
    int raiseCriticalError(const CriticalError& error);

    // The printer behind PRN, LPT1 and the standard printer handle.
    void attachPrinter(DosCharacterDevice* printer) { printer_ = printer; }

    // Tests: the `nthCall`-th call of `call` from now on meets a host error.
    void injectFault(DosCall call, int nthCall, InjectedFault fault) { faults_.inject(call, nthCall, fault); }
    void clearFaults() { faults_.clear(); }
    FaultInjector& faults() { return faults_; }

private:
    struct Drive {
        char letter = 'C';
        std::string root;  // host path of the drive's root
        bool removable = false;
        dev_t device = 0;  // the medium it was found with
        ino_t rootInode = 0;
        std::vector<std::string> current;  // host names below the root
    };
    struct OpenFile;
    // A DOS path taken apart against the host.
    struct Resolved {
        int drive = 0;                           // index into drives_
        std::vector<std::string> dir;            // host names of the directory
        std::string leaf;                        // last component as given; "" = the directory itself
        const HostEntry* entry = nullptr;        // the leaf's host entry when it exists
        std::shared_ptr<const Listing> listing;  // keeps `entry` alive
        bool nul = false;
        bool printer = false;
    };
    // What a host attempt came to: a host errno to be mapped, or a DOS error.
    struct Outcome {
        int hostErrno = 0;
        DosError error = DosError::none;
        HostOp op = HostOp::other;

        static Outcome dos(DosError e) { return {0, e, HostOp::other}; }
        static Outcome host(int err, HostOp during = HostOp::other) { return {err, DosError::none, during}; }
        bool failed() const { return hostErrno != 0 || error != DosError::none; }
    };

    void addDrive(char letter, const std::string& root, bool removable);
    void refreshMedia();
    int driveIndex(char letter) const;
    std::string driveRoot(int drive) const;
    std::string hostPathOf(int drive, const std::vector<std::string>& names) const;
    // 0 when the drive's medium is there, else the host errno that says not.
    int probe(int drive) const;
    // The same for a path on the drive, where another medium that was put in
    // meanwhile will do (an open file stays with the medium it was opened on).
    int probeMedium(int drive);
    Outcome parse(const std::string& path, int& drive, bool& absolute, std::vector<std::string>& parts) const;
    Outcome resolve(const std::string& path, Resolved& out);
    std::string dosNameOf(const std::string& parentHost, const std::string& hostName);
    std::string dosDirectory(int drive, const std::vector<std::string>& names);

    // Runs `attempt` until it succeeds or the answer says stop; injected
    // faults of `call` replace the host attempt. True in `ignored` when
    // the handler said ignore.
    DosError perform(DosCall call, int drive, const std::function<Outcome()>& attempt, bool* ignored = nullptr);
    int driveOf(const std::string& path) const;
    DosError fail(DosError error, ErrorLocus locus = ErrorLocus::blockDevice);

    OpenFile* file(uint16_t handle);
    DosError addHandle(std::unique_ptr<OpenFile> f, uint16_t& handle);
    DosError openResolved(DosCall call, const std::string& path, int flags, uint16_t& handle);

    std::vector<Drive> drives_;
    MediaSource mediaSource_;
    int currentDrive_ = 0;
    std::vector<std::unique_ptr<OpenFile>> handles_;
    DirectoryCache directories_;
    FaultInjector faults_;
    ExtendedError lastError_;
    std::function<int(const CriticalError&)> handler_;
    DosCharacterDevice* printer_ = nullptr;
};

}  // namespace platform
