#pragma once
// What a DOS handle stands for. Host files are read through a read-ahead
// buffer at a position of our own (pread/pwrite), so that programs that
// read one byte per call stay cheap and no host file offset needs keeping.

#include <unistd.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dos/DosFileSystem.h"

namespace platform {

struct DosFileSystem::OpenFile {
    enum class Kind : uint8_t { hostFile, hostStream, nul, printer };

    Kind kind = Kind::nul;
    int fd = -1;
    int drive = 0;
    OpenMode mode = OpenMode::readWrite;
    uint64_t position = 0;
    std::vector<uint8_t> buffer;  // read ahead, from bufferStart
    uint64_t bufferStart = 0;

    OpenFile() = default;
    OpenFile(Kind k, int hostFd, OpenMode m) : kind(k), fd(hostFd), mode(m) {}
    ~OpenFile() {
        if (kind == Kind::hostFile && fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // Handles 0..4 as DOS opened them: the console streams, AUX (nothing
    // is attached) and the printer.
    static void addStandardHandles(std::vector<std::unique_ptr<OpenFile>>& handles) {
        handles.push_back(std::make_unique<OpenFile>(Kind::hostStream, 0, OpenMode::read));
        handles.push_back(std::make_unique<OpenFile>(Kind::hostStream, 1, OpenMode::write));
        handles.push_back(std::make_unique<OpenFile>(Kind::hostStream, 2, OpenMode::write));
        handles.push_back(std::make_unique<OpenFile>(Kind::nul, -1, OpenMode::readWrite));
        handles.push_back(std::make_unique<OpenFile>(Kind::printer, -1, OpenMode::write));
    }
};

}  // namespace platform
