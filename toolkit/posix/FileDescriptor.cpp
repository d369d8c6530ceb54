/*
 * Owns one descriptor and moves whole buffers through it, carrying on after a short read or write
 * at the offset in done.
 */
#include "toolkit/posix/FileDescriptor.h"

#include "toolkit/posix/ErrnoError.h"

#include <unistd.h>

TFileDescriptor &TFileDescriptor::operator=(TFileDescriptor &&other) noexcept
{
    // The old descriptor goes to other and is closed when other is destroyed.
    std::swap(fd_, other.fd_);
    return *this;
}

TFileDescriptor::~TFileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void TFileDescriptor::ReadAll(std::span<uint8_t> data, size_t &done) const
{
    for (done = 0; done < data.size();) {
        const ssize_t n = ::read(fd_, data.data() + done, data.size() - done);
        // A read interrupted by a signal (EINTR) leaves done alone and is tried again.
        if (n < 0 && errno != EINTR)
            FailWithErrno(errno);
        if (n == 0)
            return;
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
}

void TFileDescriptor::WriteAll(std::span<const uint8_t> data, size_t &done) const
{
    for (done = 0; done < data.size();) {
        const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
        // Zero bytes written sets no errno, so it is reported as a full disk instead of looping
        // forever.
        if (n == 0 || (n < 0 && errno != EINTR))
            FailWithErrno(n == 0 ? ENOSPC : errno);
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
}

void FailWithErrno(int errorNumber) { throw ErrnoError(errorNumber); }
