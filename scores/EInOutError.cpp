/*
 * Builds the exception for file errors, folding related errno values into one code: a used-up
 * quota, for example, counts as a full disk.
 */
#include "scores/EInOutError.h"

#include <cerrno>
#include <cstring>

EInOutError::EInOutError(int32_t errorCode, const std::string &message)
    : std::runtime_error(message)
    , errorCode_(errorCode)
{
}

EInOutError EInOutError::FromErrno(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return {FileNotFound, "File not found"};
    case EACCES:
    case EPERM:
        return {AccessDenied, "File access denied"};
    case ENOSPC:
    case EDQUOT:
        return {DiskFull, "Disk full"};
    default:
        // Here the code is the errno value itself, with the system's own text.
        return {errorNumber, std::strerror(errorNumber)};
    }
}
