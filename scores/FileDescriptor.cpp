/*
 * Owns a file descriptor and turns failed system calls into EInOutError. A writer calls WriteAll,
 * Sync and Close in that order; the destructor covers the paths that leave early and reports
 * nothing.
 */
#include "scores/FileDescriptor.h"

#include "scores/EInOutError.h"

#include <cerrno>
#include <utility>

#include <unistd.h>

TFileDescriptor::~TFileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void TFileDescriptor::WriteAll(std::span<const uint8_t> data) const
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd_, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            FailWithErrno(errno);
        // Without this a write that takes no bytes would repeat forever.
        if (written == 0)
            FailWithErrno(ENOSPC);
        // After a partial write, say 1000 of 1120 bytes, the next call gets the remaining 120.
        data = data.subspan(static_cast<size_t>(written));
    }
}

void TFileDescriptor::Sync() const
{
    if (::fsync(fd_) != 0)
        FailWithErrno(errno);
}

void TFileDescriptor::Close()
{
    // After EINTR the descriptor is gone on Linux; retrying could close
    // another one.
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR)
        FailWithErrno(errno);
}

void FailWithErrno(int errorNumber) { throw EInOutError::FromErrno(errorNumber); }
