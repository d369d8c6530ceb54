#include "scores/ReplaceFile.h"

#include "scores/FileDescriptor.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t RandomLength = 6;
constexpr const char *NewSuffix = ".new";
// Older versions wrote ".NAME.XXXXXX" without a lock; a save of one of them
// that still runs has written its file within the last moments.
constexpr time_t OldStrayAgeSeconds = 60 * 60;

bool IsNameCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool RandomPartAt(const std::string &name, size_t at)
{
    if (name.size() < at + RandomLength)
        return false;
    for (size_t i = at; i < at + RandomLength; ++i)
        if (!IsNameCharacter(name[i]))
            return false;
    return true;
}

enum class TStray { None, Locking, Old };

// Whether name is one of the replacement files of the file named fileName.
TStray StrayKind(const std::string &name, const std::string &fileName)
{
    const std::string prefix = "." + fileName + ".";
    if (name.compare(0, prefix.size(), prefix) != 0 || !RandomPartAt(name, prefix.size()))
        return TStray::None;
    const std::string rest = name.substr(prefix.size() + RandomLength);
    if (rest.empty())
        return TStray::Old;
    return rest == NewSuffix ? TStray::Locking : TStray::None;
}

// Removes the replacement files that crashed saves left beside fileName. A
// file that a running save holds locked stays, and so does a young file of
// an older version, which took no lock. Errors only leave a stray in place.
void RemoveStrays(const std::string &directory, const std::string &fileName)
{
    DIR *listing = ::opendir(directory.c_str());
    if (!listing)
        return;
    const int dirFd = ::dirfd(listing);
    while (const dirent *entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        const TStray kind = StrayKind(name, fileName);
        if (kind == TStray::None)
            continue;
        TFileDescriptor stray(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat status;
        if (!stray.IsOpen() || ::fstat(stray.Fd(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)
            continue;
        if (::flock(stray.Fd(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (kind == TStray::Old && status.st_mtime > std::time(nullptr) - OldStrayAgeSeconds)
            continue;
        // The name may have been taken by another file since it was opened.
        struct stat named;
        if (::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == status.st_dev
            && named.st_ino == status.st_ino)
            ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(listing);
}

std::string RandomPart()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[RandomLength];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            FailWithErrno(errno);
        got += static_cast<size_t>(n);
    }
    std::string part;
    for (unsigned char byte : bytes)
        part += alphabet[byte % (sizeof alphabet - 1)];
    return part;
}

bool CannotCreateIn(int errorNumber) { return errorNumber == EACCES || errorNumber == EPERM; }

// The file that takes the new contents, locked from before it has a name
// until it is closed or committed. Removed again unless it took the file's
// place.
class TNewFile {
public:
    TNewFile(std::string directory, std::string fileName)
        : directory_(std::move(directory))
        , prefix_(directory_ + "/." + std::move(fileName) + ".")
    {
    }
    TNewFile(const TNewFile &) = delete;
    TNewFile &operator=(const TNewFile &) = delete;
    ~TNewFile()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }

    // Returns false when the directory takes no new file. An unnamed file
    // is tried first unless unnamed is false.
    bool Create(bool unnamed)
    {
        if (unnamed) {
            file_.emplace(::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
            if (file_->IsOpen()) {
                ::flock(file_->Fd(), LOCK_EX);
                return true;
            }
            if (CannotCreateIn(errno))
                return false;
            // EOPNOTSUPP, or EISDIR from a kernel that knows no O_TMPFILE.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                FailWithErrno(errno);
        }
        for (;;) {
            std::string pattern = prefix_ + "XXXXXX" + NewSuffix;
            const int fd
                = ::mkostemps(pattern.data(), static_cast<int>(std::char_traits<char>::length(NewSuffix)), O_CLOEXEC);
            if (fd < 0) {
                if (CannotCreateIn(errno))
                    return false;
                FailWithErrno(errno);
            }
            file_.emplace(fd);
            path_ = pattern;
            // Another save may have found the file before the lock and
            // removed it as a stray; then it starts again under a new name.
            if (::flock(fd, LOCK_EX) != 0 || NameIsStillOurs())
                return true;
            path_.clear();
        }
    }

    const TFileDescriptor &File() const { return *file_; }
    bool Named() const { return !path_.empty(); }

    // Gives an unnamed file its name. Returns false, having changed nothing,
    // where the kernel cannot link it (no /proc and no privilege).
    bool GiveName()
    {
        for (;;) {
            std::string path = prefix_ + RandomPart() + NewSuffix;
            int linked = ::linkat(file_->Fd(), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
            if (linked != 0 && errno == ENOENT) {
                const std::string self = "/proc/self/fd/" + std::to_string(file_->Fd());
                linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
            }
            if (linked == 0) {
                path_ = std::move(path);
                return true;
            }
            if (errno == ENOENT)
                return false;
            if (errno != EEXIST)
                FailWithErrno(errno);
        }
    }

    // Renames the named file over target. The lock goes with the close.
    void Commit(const std::string &target)
    {
        if (::rename(path_.c_str(), target.c_str()) != 0)
            FailWithErrno(errno);
        path_.clear();
        file_->Close();
    }

private:
    bool NameIsStillOurs() const
    {
        struct stat named, opened;
        return ::lstat(path_.c_str(), &named) == 0 && ::fstat(file_->Fd(), &opened) == 0
            && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    }

    std::string directory_;
    std::string prefix_;
    std::optional<TFileDescriptor> file_;
    std::string path_;
};

// The file that path names, through any symbolic links, and its directory.
std::pair<std::string, std::string> TargetAndDirectory(const char *path)
{
    struct stat link;
    if (::lstat(path, &link) != 0)
        FailWithErrno(errno);
    std::string target = path;
    if (S_ISLNK(link.st_mode)) {
        char *resolved = ::realpath(path, nullptr);
        if (!resolved)
            FailWithErrno(errno);
        target = resolved;
        std::free(resolved);
    }
    const size_t slash = target.rfind('/');
    std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    return {std::move(target), std::move(directory)};
}

enum class TOutcome { Replaced, InPlace, Unlinkable };

// Writes the contents into a new file beside the target, syncs them and
// renames them over it.
TOutcome WriteBeside(const std::string &target, const std::string &directory, std::span<const uint8_t> contents,
    const struct stat &old, bool unnamed)
{
    TNewFile file(directory, target.substr(target.rfind('/') + 1));
    if (!file.Create(unnamed))
        return TOutcome::InPlace;
    const int fd = file.File().Fd();

    struct stat created;
    if (::fstat(fd, &created) != 0)
        FailWithErrno(errno);
    if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return TOutcome::InPlace;
    // After fchown, which may clear the set-id bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        FailWithErrno(errno);
    file.File().WriteAll(contents);
    file.File().Sync();
    if (!file.Named() && !file.GiveName())
        return TOutcome::Unlinkable;
    file.Commit(target);

    // Makes the rename itself durable. A directory that cannot be opened for
    // reading cannot be synced by us; the rename has happened all the same.
    TFileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen() && ::fsync(dir.Fd()) != 0 && errno != EINVAL)
        FailWithErrno(errno);
    return TOutcome::Replaced;
}

// Returns false, having changed nothing, when the directory takes no new
// file or the new file cannot get the old one's owner.
bool ReplaceThroughDirectory(
    const char *path, std::span<const uint8_t> contents, const struct stat &old, TNewFileWay way)
{
    const auto [target, directory] = TargetAndDirectory(path);
    RemoveStrays(directory, target.substr(target.rfind('/') + 1));
    TOutcome outcome = WriteBeside(target, directory, contents, old, way == TNewFileWay::UnnamedWherePossible);
    if (outcome == TOutcome::Unlinkable)
        outcome = WriteBeside(target, directory, contents, old, false);
    return outcome == TOutcome::Replaced;
}

// Overwrites from the start and only then cuts the file to its size, so a
// failure part-way leaves at least the old file's length in place.
void RewriteInPlace(TFileDescriptor &file, std::span<const uint8_t> contents, const struct stat &old)
{
    file.WriteAll(contents);
    if (S_ISREG(old.st_mode)) {
        if (::ftruncate(file.Fd(), static_cast<off_t>(contents.size())) != 0)
            FailWithErrno(errno);
        file.Sync();
    }
    file.Close();
}

} // namespace

void ReplaceFile(const char *path, std::span<const uint8_t> contents, TNewFileWay way)
{
    TFileDescriptor file(::open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen())
        FailWithErrno(errno);
    struct stat status;
    if (::fstat(file.Fd(), &status) != 0)
        FailWithErrno(errno);
    // The player's "keep it as it is", which root's rights would override.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        FailWithErrno(EACCES);
    if (S_ISREG(status.st_mode) && ReplaceThroughDirectory(path, contents, status, way))
        return;
    RewriteInPlace(file, contents, status);
}
