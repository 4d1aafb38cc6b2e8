/*
 * Translates failures in two stages: a host errno becomes a DOS error, and a DOS error becomes an
 * extended record with class, suggested action and locus. The first stage also decides whether the
 * failure is critical, which DosFileSystem::perform uses to choose between a plain return and the
 * critical-error handler. The second stage fills the last-error record that DosFileSystem keeps.
 * Both are lookups without state, so neither depends on an earlier call.
 */
#include "platform/dos/DosErrors.h"

#include <cerrno>

namespace platform {

namespace {

// Extended error classes and actions, in DOS's numbering.
enum : uint8_t {
    // These values go into the extended error record unchanged, so the gaps in the numbering must
    // stay.
    classOutOfResource = 1,
    classTemporary = 2,
    classAuthorization = 3,
    classHardware = 5,
    classApplication = 7,
    classNotFound = 8,
    classLocked = 10,
    classMedia = 11,
    classAlreadyExists = 12,
    classUnknown = 13,
};
enum : uint8_t {
    actionRetry = 1,
    actionAbort = 4,
    actionPromptUser = 3,
    actionRetryAfterUser = 7,
};

ErrorMapping critical(CriticalCode c, DosError e) { return {true, c, e}; }
// The critical code only fills the field here; perform reads it after checking that critical is
// true.
ErrorMapping plain(DosError e) { return {false, CriticalCode::generalFailure, e}; }

}  // namespace

// Zero is not treated as success: it would reach the default case and come back as accessDenied,
// so callers test for a nonzero errno first. Only EIO looks at op; the other cases give the same
// answer whatever was being done.
ErrorMapping mapHostError(int hostErrno, HostOp op) {
    switch (hostErrno) {
        case EROFS:
            return critical(CriticalCode::writeProtect, DosError::writeProtected);
        case ENOMEDIUM:
        case ENXIO:
        case ENODEV:
        case ENOTCONN:
        case ESTALE:
        case ETIMEDOUT:
        case EHOSTDOWN:
            return critical(CriticalCode::driveNotReady, DosError::notReady);
        case EIO:
            if (op == HostOp::read) return critical(CriticalCode::readFault, DosError::readFault);
            if (op == HostOp::write) return critical(CriticalCode::writeFault, DosError::writeFault);
            return critical(CriticalCode::generalFailure, DosError::generalFailure);
        case ENOSPC:
        case EDQUOT:
            return critical(CriticalCode::writeFault, DosError::writeFault);
        case EBADMSG:
        case EUCLEAN:
            return critical(CriticalCode::generalFailure, DosError::generalFailure);
        // A directory missing on the way to a file does not get here: DosFileSystem::resolve has
        // already turned that ENOENT into pathNotFound.
        case ENOENT:
            return plain(DosError::fileNotFound);
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return plain(DosError::pathNotFound);
        case EMFILE:
        case ENFILE:
            return plain(DosError::tooManyOpenFiles);
        case EBADF:
            return plain(DosError::invalidHandle);
        case EEXIST:
            return plain(DosError::fileExists);
        default:
            return plain(DosError::accessDenied);
    }
}

// For example, notReady gives class 2 and action 7, while fileNotFound gives class 8 and action 3.
// The switch has no default, so an error added to DosError without a case here keeps the class and
// action that a fresh ExtendedError starts with.
ExtendedError describeError(DosError error, ErrorLocus locus) {
    ExtendedError out;
    out.code = code(error);
    out.locus = static_cast<uint8_t>(locus);
    switch (error) {
        // Returning before the class and action are set, and clearing the locus the caller passed,
        // leaves a record that describes no failure.
        case DosError::none:
            out.locus = 0;
            return out;
        case DosError::fileNotFound:
        case DosError::pathNotFound:
        case DosError::invalidDrive:
        case DosError::noMoreFiles:
            out.errorClass = classNotFound;
            out.action = actionPromptUser;
            break;
        case DosError::tooManyOpenFiles:
            out.errorClass = classOutOfResource;
            out.action = actionAbort;
            break;
        case DosError::accessDenied:
        case DosError::currentDirectory:
            out.errorClass = classAuthorization;
            out.action = actionPromptUser;
            break;
        case DosError::invalidHandle:
        case DosError::invalidFunction:
        case DosError::invalidAccess:
            out.errorClass = classApplication;
            out.action = actionAbort;
            break;
        case DosError::writeProtected:
        case DosError::unknownMedia:
        case DosError::invalidDiskChange:
            out.errorClass = classMedia;
            out.action = actionRetryAfterUser;
            break;
        case DosError::notReady:
        case DosError::outOfPaper:
            out.errorClass = classTemporary;
            out.action = actionRetryAfterUser;
            break;
        case DosError::writeFault:
        case DosError::readFault:
        case DosError::crcError:
        case DosError::seekError:
        case DosError::sectorNotFound:
            out.errorClass = classHardware;
            out.action = actionRetry;
            break;
        case DosError::sharingViolation:
        case DosError::lockViolation:
            out.errorClass = classLocked;
            out.action = actionRetry;
            break;
        case DosError::fileExists:
        case DosError::cannotMake:
            out.errorClass = classAlreadyExists;
            out.action = actionPromptUser;
            break;
        case DosError::generalFailure:
        case DosError::unknownUnit:
        case DosError::badCommand:
        case DosError::notSameDevice:
            out.errorClass = classUnknown;
            out.action = actionAbort;
            break;
    }
    return out;
}

}  // namespace platform
