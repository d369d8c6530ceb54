/*
 * Turns an errno value into an exception object: missing file, denied access and full disk get
 * fixed codes, others keep errno and the system's wording.
 */
#include "toolkit/posix/ErrnoError.h"

#include <cerrno>
#include <cstring>

EInOutError ErrnoError(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return {EInOutError::FileNotFound, FileNotFoundText};
    case EACCES:
    case EPERM:
        return {EInOutError::AccessDenied, AccessDeniedText};
    case ENOSPC:
    case EDQUOT:
        return {EInOutError::DiskFull, DiskFullText};
    default:
        return {errorNumber, std::strerror(errorNumber)};
    }
}
