#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

// An open file or folder of the operating system, closed on every path out.
// The calls that can fail raise EInOutError.
class TFileDescriptor {
public:
    // Takes over fd, which may be -1 (a failed open).
    explicit TFileDescriptor(int fd = -1)
        : fd_(fd)
    {
    }
    TFileDescriptor(TFileDescriptor &&other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    TFileDescriptor &operator=(TFileDescriptor &&other) noexcept;
    ~TFileDescriptor();

    int Fd() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Reads until data is full or the file ends; done counts the bytes read,
    // also when a read fails.
    void ReadAll(std::span<uint8_t> data, size_t &done) const;
    // Writes all of data, however many calls that takes; done counts the
    // bytes that reached the file, also when a write fails.
    void WriteAll(std::span<const uint8_t> data, size_t &done) const;

private:
    int fd_;
};

// Raises the EInOutError of a failed system call.
[[noreturn]] void FailWithErrno(int errorNumber);

// The result of a system call, which raises its EInOutError where it failed.
template <typename TResult> TResult Checked(TResult result)
{
    if (result < 0)
        FailWithErrno(errno);
    return result;
}
