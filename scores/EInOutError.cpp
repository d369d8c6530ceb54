#include "scores/EInOutError.h"

#include <cerrno>
#include <cstring>

EInOutError::EInOutError(int32_t ErrorCode, const std::string &Message)
    : std::runtime_error(Message)
    , errorCode_(ErrorCode)
{
}

EInOutError EInOutError::FromErrno(int Errno)
{
    switch (Errno) {
    case ENOENT:
        return {FileNotFound, "File not found"};
    case EACCES:
    case EPERM:
        return {AccessDenied, "File access denied"};
    case ENOSPC:
    case EDQUOT:
        return {DiskFull, "Disk full"};
    default:
        return {Errno, std::strerror(Errno)};
    }
}
