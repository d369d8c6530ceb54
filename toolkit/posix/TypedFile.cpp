#include "toolkit/TypedFile.h"

#include "toolkit/EInOutError.h"
#include "toolkit/posix/FileDescriptor.h"
#include "toolkit/posix/ReplaceFile.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a save waits for another game's save to finish.
constexpr auto LockWait = std::chrono::seconds(2);

// Opens the file itself, never another user's link to it.
TFileDescriptor OpenToRead(const char *path)
{
    const TFileInFolder place = FollowOwnLinks(path);
    TFileDescriptor file(
        ::openat(place.Folder.Fd(), place.Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
        FailWithErrno(errno == ELOOP ? EACCES : errno);
    return file;
}

// The file, locked against the saves of other games while it stays open;
// closed where it cannot be opened (the replacement then tells why). After
// the wait it is returned unlocked, and locked says so.
TFileDescriptor LockedFile(const char *path, bool &locked)
{
    const auto deadline = std::chrono::steady_clock::now() + LockWait;
    for (;;) {
        TFileDescriptor file;
        try {
            file = OpenToRead(path);
        } catch (const EInOutError &) {
            return file;
        }
        struct stat held, named;
        if (::fstat(file.Fd(), &held) != 0 || !S_ISREG(held.st_mode))
            FailWithErrno(EACCES);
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

bool FileExists(const char *path)
{
    struct stat status;
    return ::stat(path, &status) == 0 && !S_ISDIR(status.st_mode);
}

void ReadOwnFile(const char *path, std::span<uint8_t> data, size_t &done)
{
    done = 0;
    OpenToRead(path).ReadAll(data, done);
}

struct TSaveLock::TState {
    TFileDescriptor File;
};

TSaveLock::TSaveLock(const char *path)
    : state_(new TState {TFileDescriptor()})
{
    bool locked = true;
    state_->File = LockedFile(path, locked);
    if (!locked)
        SayItGoesOnWithoutTheLock(path);
}

TSaveLock::~TSaveLock() = default;

void TSaveLock::Read(std::span<uint8_t> data, size_t &done) const
{
    done = 0;
    if (!state_->File.IsOpen())
        FailWithErrno(EBADF);
    state_->File.ReadAll(data, done);
}

void ReplaceFile(const char *path, std::span<const uint8_t> contents)
{
    ReplaceFile(path, contents, TNewFileWay::UnnamedWherePossible);
}
