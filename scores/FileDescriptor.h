#pragma once

#include <cstdint>
#include <span>

// An open file of the operating system, closed on every path out. The calls
// that can fail raise EInOutError; the paths that succeed end with Close()
// and so also see a failing close.
class TFileDescriptor {
public:
    // Takes over fd, which may be -1 (a failed open).
    explicit TFileDescriptor(int fd)
        : fd_(fd)
    {
    }
    TFileDescriptor(const TFileDescriptor &) = delete;
    TFileDescriptor &operator=(const TFileDescriptor &) = delete;
    ~TFileDescriptor();

    int Fd() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Writes all of data, however many calls that takes.
    void WriteAll(std::span<const uint8_t> data) const;
    // Waits until the data is on the disk: some file systems report a full
    // disk only then.
    void Sync() const;
    void Close();

private:
    int fd_;
};

// Raises the EInOutError of a failed system call.
[[noreturn]] void FailWithErrno(int errorNumber);
