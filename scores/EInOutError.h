#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// A failed open, read, write, sync, rename or close of the high-score file.
// ErrorCode follows the classic runtime numbering for the causes it names
// (2 file not found, 5 access denied, 100 read beyond end of file, 101 disk
// full) and is the errno value for any other cause.
class EInOutError : public std::runtime_error {
public:
    static constexpr int32_t FileNotFound = 2;
    static constexpr int32_t AccessDenied = 5;
    static constexpr int32_t ReadBeyondEnd = 100;
    static constexpr int32_t DiskFull = 101;

    EInOutError(int32_t errorCode, const std::string &message);

    // The error of a failed system call, named after its errno value.
    static EInOutError FromErrno(int errorNumber);

    int32_t ErrorCode() const { return errorCode_; }

private:
    int32_t errorCode_;
};
