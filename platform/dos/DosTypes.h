#pragma once
// The vocabulary that DOS programs spoke with their operating system: error
// codes, the critical-error record, the extended error, search records.
// Numbers are the ones DOS itself used, because the programs compare them
// and show them to the user.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// DOS error codes as DOS returned them (and as the extended error reports
// them). A call that succeeded returns `none`.
enum class DosError : uint16_t {
    none = 0,
    invalidFunction = 1,
    fileNotFound = 2,
    pathNotFound = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidHandle = 6,
    invalidAccess = 12,
    invalidDrive = 15,
    currentDirectory = 16,
    notSameDevice = 17,
    noMoreFiles = 18,
    writeProtected = 19,
    unknownUnit = 20,
    notReady = 21,
    badCommand = 22,
    crcError = 23,
    seekError = 25,
    unknownMedia = 26,
    sectorNotFound = 27,
    outOfPaper = 28,
    writeFault = 29,
    readFault = 30,
    generalFailure = 31,
    sharingViolation = 32,
    lockViolation = 33,
    invalidDiskChange = 34,
    fileExists = 80,
    cannotMake = 82,
};

inline uint16_t code(DosError e) { return static_cast<uint16_t>(e); }

// The device-error code DOS handed to the critical-error handler.
enum class CriticalCode : uint8_t {
    writeProtect = 0x00,
    unknownUnit = 0x01,
    driveNotReady = 0x02,
    unknownCommand = 0x03,
    crcError = 0x04,
    badRequest = 0x05,
    seekError = 0x06,
    unknownMedia = 0x07,
    sectorNotFound = 0x08,
    outOfPaper = 0x09,
    writeFault = 0x0A,
    readFault = 0x0B,
    generalFailure = 0x0C,
    invalidDiskChange = 0x0F,
};

// Where an error happened, as the extended error names it.
enum class ErrorLocus : uint8_t {
    unknown = 1,
    blockDevice = 2,  // a disk
    network = 3,
    serialDevice = 4,  // a character device: the printer
    memory = 5,
};

// The extended error query's answer: the code, its class and the action
// DOS suggested, and where it happened.
struct ExtendedError {
    uint16_t code = 0;
    uint8_t errorClass = 0;
    uint8_t action = 0;
    uint8_t locus = 0;
};

// What the critical-error handler receives.
struct CriticalError {
    uint8_t code = 0;           // CriticalCode
    uint8_t drive = 0;          // 0 = A; meaningful when isDisk
    bool isDisk = true;         // false for the printer
    uint16_t extendedCode = 0;  // DosError
    uint8_t locus = 0;          // ErrorLocus
};

// The handler's answers.
enum CriticalAnswer : int {
    answerIgnore = 0,
    answerRetry = 1,
    answerAbort = 2,
    answerFail = 3,
};

// Directory-entry attributes. Hidden and system are never reported.
enum DosAttribute : uint8_t {
    attrNormal = 0x00,
    attrReadOnly = 0x01,
    attrDevice = 0x40,
    attrDirectory = 0x10,
};

enum class OpenMode : uint8_t { read = 0, write = 1, readWrite = 2 };
enum class SeekOrigin : uint8_t { start = 0, current = 1, end = 2 };

// The calls a test can make fail (`DosFileSystem::injectFault`).
enum class DosCall : uint8_t {
    open,
    create,
    read,
    write,
    seek,
    close,
    findFirst,
    findNext,
    currentDirectory,
    changeDirectory,
    printerWrite,
    count
};

// An injected fault: the host operation fails with `hostErrno` for this
// many attempts of the chosen call (a retry is another attempt).
struct InjectedFault {
    int hostErrno = 0;
    int failures = 1;
};

struct DosVersion {
    int major = 6;
    int minor = 22;
};

// One entry a search found; what DOS left in the disk transfer area.
struct FindEntry {
    std::string name;  // 8.3 form, upper case
    uint8_t attribute = 0;
    uint32_t size = 0;
    uint16_t date = 0;  // DOS format: (year - 1980) << 9 | month << 5 | day
    uint16_t time = 0;  // DOS format: hour << 11 | minute << 5 | second / 2
};

// A search in progress: the found entry plus what find-next continues
// from. Several searches may run side by side, each with its own record.
struct FindData : FindEntry {
    std::shared_ptr<const std::vector<FindEntry>> pending;
    size_t next = 0;
    uint8_t drive = 2;  // of the search, 0 = A
};

}  // namespace platform
