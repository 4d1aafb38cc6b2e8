// DosFileSystem: files through handles.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosNames.h"
#include "platform/dos/OpenFile.h"

namespace platform {

namespace {

// DOS gave a program 20 handles by default and 255 at most.
constexpr size_t maxHandles = 255;
// Requests with at least this many bytes still to read go straight into the caller's buffer;
// smaller ones are served from a block of this size held per open file.
constexpr size_t readAhead = 4096;

}  // namespace

// Null covers both a number beyond the table and a slot already closed, so callers need one check.
// The table keeps ownership, and the pointer dies when `close` resets the slot.
DosFileSystem::OpenFile* DosFileSystem::file(uint16_t handle) {
    if (handle >= handles_.size()) return nullptr;
    return handles_[handle].get();
}

// The lowest free slot is reused before the table grows, so a closed handle's number comes back at
// the next open. With 255 slots at most, handles run from 0 to 254.
DosError DosFileSystem::addHandle(std::unique_ptr<OpenFile> f, uint16_t& handle) {
    for (size_t i = 0; i < handles_.size(); ++i) {
        if (!handles_[i]) {
            handles_[i] = std::move(f);
            handle = static_cast<uint16_t>(i);
            return DosError::none;
        }
    }
    if (handles_.size() >= maxHandles) return fail(DosError::tooManyOpenFiles, ErrorLocus::unknown);
    handles_.push_back(std::move(f));
    handle = static_cast<uint16_t>(handles_.size() - 1);
    return DosError::none;
}

// Shared by `open` and `create`. `kind` and `fd` live outside the attempt because `perform` may
// run it several times, and the handle is built from what the successful run left in them. Each
// retry resolves the path afresh, and no handle slot is taken until the host open has succeeded.
DosError DosFileSystem::openResolved(DosCall call, const std::string& path, int flags, uint16_t& handle) {
    const int d = driveOf(path);
    if (d < 0) return fail(DosError::invalidDrive);
    const bool creating = call == DosCall::create;
    OpenFile::Kind kind = OpenFile::Kind::hostFile;
    int fd = -1;
    const DosError e = perform(call, d, [&]() -> Outcome {
        Resolved r;
        if (Outcome o = resolve(path, r); o.failed()) return o;
        if (r.nul || r.printer) {
            // With no printer attached, PRN and LPT1 open as an empty sink instead of failing.
            kind = r.nul || !printer_ ? OpenFile::Kind::nul : OpenFile::Kind::printer;
            return {};
        }
        if (r.leaf.empty()) return Outcome::dos(DosError::accessDenied);
        if (r.entry && r.entry->isDirectory) return Outcome::dos(DosError::accessDenied);
        std::string name;
        // An existing file is opened under its host name, so an alias or a differently cased name
        // reaches the real file, and `create` truncates that file instead of making a second one.
        if (r.entry) {
            name = r.entry->hostName;
        } else if (!creating) {
            return Outcome::dos(DosError::fileNotFound);
        } else {
            // A new file gets its name upper-cased and cut to 8.3: "longfilename.text" becomes
            // "LONGFILE.TEX". An illegal character, wildcards included, gives an empty name and
            // ends the call.
            name = dosnames::creatableName(r.leaf);
            if (name.empty()) return Outcome::dos(DosError::pathNotFound);
        }
        std::string host = hostPathOf(r.drive, r.dir);
        // The host root already ends in a slash, so one is added only where it is lacking.
        if (host.back() != '/') host += '/';
        host += name;
        fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
        if (fd < 0) return Outcome::host(errno, creating ? HostOp::write : HostOp::other);
        return {};
    });
    if (e != DosError::none) return e;
    OpenMode mode = OpenMode::readWrite;
    // O_RDONLY is not a bit of its own, and `create` adds further flags, so the access mode must
    // be masked out before it is compared.
    if ((flags & O_ACCMODE) == O_RDONLY) mode = OpenMode::read;
    if ((flags & O_ACCMODE) == O_WRONLY) mode = OpenMode::write;
    auto f = std::make_unique<OpenFile>(kind, fd, mode);
    f->drive = d;
    return addHandle(std::move(f), handle);
}

DosError DosFileSystem::open(const std::string& path, OpenMode mode, uint16_t& handle) {
    int flags = O_RDWR;
    if (mode == OpenMode::read) flags = O_RDONLY;
    if (mode == OpenMode::write) flags = O_WRONLY;
    return openResolved(DosCall::open, path, flags, handle);
}

DosError DosFileSystem::create(const std::string& path, uint16_t& handle) {
    return openResolved(DosCall::create, path, O_RDWR | O_CREAT | O_TRUNC, handle);
}

// `got` and the file position advance together and outlive a failed attempt, so a retry continues
// where the last one stopped, and an ignored failure still reports the bytes delivered so far.
// Reaching the end of the file is success with a short count.
DosError DosFileSystem::read(uint16_t handle, void* buffer, size_t size, size_t& got) {
    got = 0;
    OpenFile* f = file(handle);
    if (!f) return fail(DosError::invalidHandle, ErrorLocus::unknown);
    if (f->mode == OpenMode::write) return fail(DosError::accessDenied);
    if (f->kind == OpenFile::Kind::nul || f->kind == OpenFile::Kind::printer) return DosError::none;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    return perform(DosCall::read, f->drive, [&]() -> Outcome {
        // Probing comes before the buffer is consulted, so a drive whose medium is gone reports an
        // error even when the wanted bytes are still in memory.
        if (const int e = probe(f->drive); e != 0) return Outcome::host(e, HostOp::read);
        while (got < size) {
            if (f->kind == OpenFile::Kind::hostStream) {
                const ssize_t n = ::read(f->fd, out + got, size - got);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return Outcome::host(errno, HostOp::read);
                if (n == 0) break;
                got += static_cast<size_t>(n);
                continue;
            }
            const uint64_t end = f->bufferStart + f->buffer.size();
            // The buffer covers file offsets from `bufferStart` up to but not including `end`.
            // `seek` leaves it alone, so moving within that range costs no host read; an empty
            // buffer covers nothing and falls through to `pread`.
            if (f->position >= f->bufferStart && f->position < end) {
                const size_t offset = static_cast<size_t>(f->position - f->bufferStart);
                const size_t n = std::min(size - got, f->buffer.size() - offset);
                std::memcpy(out + got, f->buffer.data() + offset, n);
                got += n;
                f->position += n;
                continue;
            }
            // The test is on what remains, not on the original size: a request for 4150 bytes with
            // 100 of them buffered copies those, then has 4050 left and refills the buffer instead
            // of reading directly.
            const bool direct = size - got >= readAhead;
            uint8_t* into = out + got;
            size_t want = size - got;
            if (!direct) {
                f->buffer.resize(readAhead);
                into = f->buffer.data();
                want = readAhead;
            }
            const ssize_t n = ::pread(f->fd, into, want, static_cast<off_t>(f->position));
            if (n < 0) {
                // The buffer was grown before the read, so after a failure it holds bytes that
                // never came from the file. Emptying it keeps a later pass from serving them.
                f->buffer.clear();
                if (errno == EINTR) continue;
                return Outcome::host(errno, HostOp::read);
            }
            if (direct) {
                if (n == 0) break;
                got += static_cast<size_t>(n);
                f->position += static_cast<uint64_t>(n);
            } else {
                // Shrinking to the bytes really read keeps the covered range honest near the end
                // of the file. The position stays put here; the next pass copies from the buffer
                // and moves it.
                f->buffer.resize(static_cast<size_t>(n));
                f->bufferStart = f->position;
                if (n == 0) break;
            }
        }
        return {};
    });
}

// As in `read`, `written` and the position survive a failed attempt, so a retry sends only the
// remaining bytes.
DosError DosFileSystem::write(uint16_t handle, const void* data, size_t size, size_t& written) {
    written = 0;
    OpenFile* f = file(handle);
    if (!f) return fail(DosError::invalidHandle, ErrorLocus::unknown);
    if (f->mode == OpenMode::read) return fail(DosError::accessDenied);
    const uint8_t* in = static_cast<const uint8_t*>(data);
    switch (f->kind) {
        case OpenFile::Kind::nul:
            written = size;
            return DosError::none;
        case OpenFile::Kind::printer:
            if (!printer_) {
                written = size;
                return DosError::none;
            }
            return printer_->writeDevice(in, size, written);
        case OpenFile::Kind::hostStream:
        case OpenFile::Kind::hostFile:
            break;
    }
    // Buffered bytes may overlap what is about to change, so they are dropped and the next read
    // through this handle goes to the host again.
    f->buffer.clear();
    bool ignored = false;
    const DosError e = perform(
        DosCall::write, f->drive,
        [&]() -> Outcome {
            if (const int p = probe(f->drive); p != 0) return Outcome::host(p, HostOp::write);
            // At position 100 a 300-byte file is cut to 100 bytes; at position 500 it grows to
            // 500, the gap reading as zeros. For a host stream, zero bytes fall through to the
            // loop and do nothing.
            if (size == 0 && f->kind == OpenFile::Kind::hostFile) {
                if (::ftruncate(f->fd, static_cast<off_t>(f->position)) != 0) {
                    return Outcome::host(errno, HostOp::write);
                }
                return {};
            }
            while (written < size) {
                const ssize_t n = f->kind == OpenFile::Kind::hostStream
                                      ? ::write(f->fd, in + written, size - written)
                                      : ::pwrite(f->fd, in + written, size - written, static_cast<off_t>(f->position));
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return Outcome::host(errno, HostOp::write);
                // No progress without an error is treated as a full disk; otherwise the loop would
                // never end.
                if (n == 0) return Outcome::host(ENOSPC, HostOp::write);
                written += static_cast<size_t>(n);
                f->position += static_cast<uint64_t>(n);
            }
            return {};
        },
        &ignored);
    // Only the reported count is raised; the position stays after the last byte that reached the
    // file.
    if (ignored) written = size;
    return e;
}

DosError DosFileSystem::seek(uint16_t handle, int64_t offset, SeekOrigin origin, uint32_t& position) {
    OpenFile* f = file(handle);
    if (!f) return fail(DosError::invalidHandle, ErrorLocus::unknown);
    // The old position is stored first, so a seek that fails hands back where the file still
    // stands.
    position = static_cast<uint32_t>(std::min<uint64_t>(f->position, std::numeric_limits<uint32_t>::max()));
    if (f->kind != OpenFile::Kind::hostFile) {
        position = 0;
        return DosError::none;
    }
    return perform(DosCall::seek, f->drive, [&]() -> Outcome {
        int64_t base = 0;
        if (origin == SeekOrigin::current) base = static_cast<int64_t>(f->position);
        if (origin == SeekOrigin::end) {
            struct stat st;
            if (::fstat(f->fd, &st) != 0) return Outcome::host(errno, HostOp::other);
            base = st.st_size;
        }
        const int64_t target = base + offset;
        // From position 10, an offset of -20 gives -10 and is refused without moving the file.
        // Targets beyond the end of the file are accepted, up to 4294967295.
        if (target < 0 || target > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) {
            return Outcome::dos(DosError::invalidFunction);
        }
        f->position = static_cast<uint64_t>(target);
        position = static_cast<uint32_t>(target);
        return {};
    });
}

DosError DosFileSystem::close(uint16_t handle) {
    OpenFile* f = file(handle);
    if (!f) return fail(DosError::invalidHandle, ErrorLocus::unknown);
    const DosError e = perform(DosCall::close, f->drive, [&]() -> Outcome {
        // Other kinds only give up their slot here; a host stream's descriptor is not closed by
        // this call.
        if (f->kind != OpenFile::Kind::hostFile || f->fd < 0) return {};
        // The descriptor is gone whatever close answered; a retry finds it closed.
        const int rc = ::close(f->fd);
        f->fd = -1;
        // Writes the host had delayed can fail as late as this, hence the write operation. An
        // interrupted close counts as done.
        if (rc != 0 && errno != EINTR) return Outcome::host(errno, HostOp::write);
        return {};
    });
    // The slot is freed even when closing reported an error, so the handle is invalid afterwards
    // either way. `f` must not be used past this point.
    handles_[handle].reset();
    return e;
}

int DosFileSystem::readByte(uint16_t handle) {
    uint8_t byte = 0;
    size_t got = 0;
    if (read(handle, &byte, 1, got) != DosError::none || got == 0) return -1;
    return byte;
}

bool DosFileSystem::writeByte(uint16_t handle, uint8_t byte) {
    size_t written = 0;
    return write(handle, &byte, 1, written) == DosError::none && written == 1;
}

}  // namespace platform
