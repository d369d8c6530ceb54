#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// A failed open, read, write, sync, rename or close of a file of the game.
// ErrorCode follows the classic runtime numbering for the causes it names
// (2 file not found, 5 access denied, 100 read beyond end of file, 101 disk
// full) and is the platform's own error number for any other cause (errno
// on POSIX, GetLastError on Windows).
class EInOutError : public std::runtime_error {
public:
    static constexpr int32_t FileNotFound = 2;
    static constexpr int32_t AccessDenied = 5;
    static constexpr int32_t ReadBeyondEnd = 100;
    static constexpr int32_t DiskFull = 101;

    EInOutError(int32_t errorCode, const std::string &message);

    int32_t ErrorCode() const { return errorCode_; }

private:
    int32_t errorCode_;
};

// The texts of the causes that every platform names alike.
inline constexpr const char *FileNotFoundText = "File not found";
inline constexpr const char *AccessDeniedText = "File access denied";
inline constexpr const char *ReadBeyondEndText = "Read beyond end of file";
inline constexpr const char *DiskFullText = "Disk full";
