#pragma once
// How host failures become DOS errors. Errors a DOS program met as plain
// return codes (a missing file, a denied access) stay plain; errors DOS met
// as device errors from the hardware go to the critical-error handler.
//
//   host errno                         critical code        extended code
//   EROFS                              0x00 write-protect   19 write-protected
//   ENOMEDIUM ENXIO ENODEV ENOTCONN
//   ESTALE ETIMEDOUT EHOSTDOWN         0x02 not ready       21 not ready
//   EIO during a read                  0x0B read fault      30 read fault
//   EIO during a write, ENOSPC, EDQUOT 0x0A write fault     29 write fault
//   EIO elsewhere, EBADMSG, EUCLEAN    0x0C general failure 31 general failure
//   ENOENT                             -                    2 (3 on the way)
//   ENOTDIR ENAMETOOLONG ELOOP         -                    3 path not found
//   EMFILE ENFILE                      -                    4 too many files
//   EBADF                              -                    6 invalid handle
//   EEXIST                             -                    80 file exists
//   EACCES EPERM EISDIR ETXTBSY, other -                    5 access denied
//
// A full disk is a write fault rather than the short write DOS gave, so
// that the user can make room and answer retry.

#include "platform/dos/DosTypes.h"

namespace platform {

enum class HostOp : uint8_t { read, write, other };

struct ErrorMapping {
    bool critical = false;
    CriticalCode criticalCode = CriticalCode::generalFailure;
    DosError error = DosError::none;
};

ErrorMapping mapHostError(int hostErrno, HostOp op);

// The class and suggested action DOS reported with an error.
ExtendedError describeError(DosError error, ErrorLocus locus);

}  // namespace platform
