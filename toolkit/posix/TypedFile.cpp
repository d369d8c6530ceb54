#include "toolkit/TypedFile.h"

#include "toolkit/EInOutError.h"
#include "toolkit/posix/FileDescriptor.h"
#include "toolkit/posix/ReplaceFile.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens the file itself, never another user's link to it, and only a
// regular file: a FIFO or a device there would answer with bytes of its own
// or none. Something else there is not opened at all where it is seen first.
TFileDescriptor OpenToRead(const char *path)
{
    const TFileInFolder place = FollowOwnLinks(path);
    struct stat status;
    if (::fstatat(place.Folder.Fd(), place.Name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode)
        && !S_ISLNK(status.st_mode))
        FailWithErrno(EACCES);
    TFileDescriptor file(
        ::openat(place.Folder.Fd(), place.Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
        FailWithErrno(errno == ELOOP ? EACCES : errno);
    if (::fstat(file.Fd(), &status) != 0 || !S_ISREG(status.st_mode))
        FailWithErrno(EACCES);
    return file;
}

// The file, locked against the saves of other games while it stays open;
// closed where a regular file there cannot be opened (the replacement then
// tells why). After the wait it is returned unlocked, and locked says so.
TFileDescriptor LockedFile(const char *path, bool &locked)
{
    const auto deadline = std::chrono::steady_clock::now() + SaveLockWait;
    for (;;) {
        TFileDescriptor file;
        try {
            file = OpenToRead(path);
        } catch (const EInOutError &) {
            struct stat there;
            if (::stat(path, &there) == 0 && !S_ISREG(there.st_mode))
                throw;
            return file;
        }
        struct stat held, named;
        Checked(::fstat(file.Fd(), &held));
        while (::flock(file.Fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            if (std::chrono::steady_clock::now() >= deadline) {
                locked = false;
                return file;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The save that held the lock may have put a new file in its place.
        if (::stat(path, &named) != 0 || (named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            || std::chrono::steady_clock::now() >= deadline)
            return file;
    }
}

} // namespace

void ReadOwnFile(const char *path, std::span<uint8_t> data, size_t &done)
{
    done = 0;
    OpenToRead(path).ReadAll(data, done);
}

struct TSaveLock::TState {
    std::string Path;
    TFileDescriptor File;
    std::optional<TFileVersion> Seen;
};

TSaveLock::TSaveLock(const char *path)
    : state_(new TState {path, TFileDescriptor(), std::nullopt})
{
    bool locked = true;
    state_->File = LockedFile(path, locked);
    if (!locked)
        SayItGoesOnWithoutTheLock(path);
}

TSaveLock::~TSaveLock() = default;

void TSaveLock::Read(std::span<uint8_t> data, size_t &done)
{
    done = 0;
    state_->Seen.reset();
    if (!state_->File.IsOpen())
        FailWithErrno(EBADF);
    // By name: a save that went on without the lock may have replaced the
    // locked file since.
    const TFileDescriptor file = OpenToRead(state_->Path.c_str());
    struct stat status;
    Checked(::fstat(file.Fd(), &status));
    state_->Seen = VersionOf(status);
    file.ReadAll(data, done);
}

bool TSaveLock::Replace(std::span<const uint8_t> contents) const
{
    return ReplaceFile(state_->Path.c_str(), contents, TNewFileWay::UnnamedWherePossible, state_->Seen);
}

void ReplaceFile(const char *path, std::span<const uint8_t> contents)
{
    ReplaceFile(path, contents, TNewFileWay::UnnamedWherePossible);
}
