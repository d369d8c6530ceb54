#include "toolkit/posix/ReplaceFile.h"

#include "toolkit/posix/ErrnoError.h"

#include <climits>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TFileInFolder FollowOwnLinks(const char *path)
{
    TFileInFolder at;
    std::string rest = path;
    for (int links = 0;;) {
        if (!at.Folder.IsOpen() || rest.starts_with('/'))
            at.Folder
                = TFileDescriptor(Checked(::open(rest.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC)));
        const size_t begin = rest.find_first_not_of('/');
        const size_t end = rest.find('/', begin);
        at.Name = begin == std::string::npos ? "." : rest.substr(begin, end - begin);
        rest.erase(0, rest.find_first_not_of('/', end));

        TFileDescriptor next(::openat(at.Folder.Fd(), at.Name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!next.IsOpen() && errno == ENOENT && rest.empty())
            return at;
        struct stat status;
        Checked(::fstat(Checked(next.Fd()), &status));
        if (S_ISLNK(status.st_mode)) {
            if (status.st_uid != ::geteuid())
                FailWithErrno(EACCES);
            char target[PATH_MAX];
            const ssize_t length = Checked(::readlinkat(next.Fd(), "", target, sizeof target));
            if (++links > 40)
                FailWithErrno(ELOOP);
            rest = std::string(target, static_cast<size_t>(length)) + (rest.empty() ? "" : "/" + rest);
        } else if (rest.empty()) {
            return at;
        } else {
            at.Folder = std::move(next);
        }
    }
}

namespace {

// A file that takes new contents beside the file: unnamed where asked and
// the folder allows it, or named ".NAME.XXXXXX.new" from the start. It is
// locked from before it has a name until it closes, so that the sweep of
// other saves leaves it alone, and loses its name again unless the file took
// it.
struct TNewFile {
    const TFileInFolder &Place;
    TFileDescriptor File;
    std::string Name;

    ~TNewFile()
    {
        if (!Name.empty())
            ::unlinkat(Place.Folder.Fd(), Name.c_str(), 0);
    }

    // Keeps the first free name that make takes; false, with errno saying
    // why, where make fails for another reason.
    template <typename TMake> bool TakeName(TMake make)
    {
        static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (std::string name = "." + Place.Name + ".XXXXXX.new";;) {
            for (size_t i = name.size() - 10; i < name.size() - 4; ++i)
                name[i] = alphabet[::arc4random_uniform(sizeof alphabet - 1)];
            if (make(name.c_str()))
                return Name = name, true;
            if (errno != EEXIST)
                return false;
        }
    }

    // False, with errno saying why, where the folder takes no new file.
    bool Open(bool unnamed, mode_t mode)
    {
        const int folder = Place.Folder.Fd();
        File = TFileDescriptor(unnamed ? ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode) : -1);
        // EOPNOTSUPP, or EISDIR or EINVAL from a kernel that knows no O_TMPFILE.
        if (unnamed && !File.IsOpen() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
        if (!File.IsOpen() && !TakeName([&](const char *name) {
                File = TFileDescriptor(
                    ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
                return File.IsOpen();
            }))
            return false;
        ::flock(File.Fd(), LOCK_EX);
        // Another save's sweep may have taken a named file before the lock:
        // then it has lost its name, and another one is made.
        struct stat status;
        if (!Name.empty() && ::fstat(File.Fd(), &status) == 0 && status.st_nlink == 0)
            return Name.clear(), Open(false, mode);
        return true;
    }
};

// Removes the new files that killed saves of the player's left beside the
// file: one that a running save holds locked stays, and so does anything but
// a plain file of one name, and anything of another user's. The one file of
// two names that goes is a second name of the file itself, which a first
// start killed after linking its default file into place leaves: removing
// that name leaves the file as it is. Errors only leave a stray in place.
void RemoveStrays(const TFileInFolder &place, const struct stat &file)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(
        ::fdopendir(::openat(place.Folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)), ::closedir);
    const std::string prefix = "." + place.Name + ".";
    while (const dirent *entry = listing ? ::readdir(listing.get()) : nullptr) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 10 || !name.starts_with(prefix) || !name.ends_with(".new"))
            continue;
        TFileDescriptor stray(
            ::openat(::dirfd(listing.get()), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status;
        if (!stray.IsOpen() || ::fstat(stray.Fd(), &status) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != ::geteuid())
            continue;
        const bool secondNameOfTheFile = status.st_dev == file.st_dev && status.st_ino == file.st_ino;
        if (secondNameOfTheFile || (status.st_nlink == 1 && ::flock(stray.Fd(), LOCK_EX | LOCK_NB) == 0))
            ::unlinkat(::dirfd(listing.get()), entry->d_name, 0);
    }
}

// What file systems that keep no owners or modes (vfat, exfat) answer; vfat
// answers EPERM to a mode change of a file that is the caller's own.
bool KeepsNoModes(bool ownFile) { return errno == ENOSYS || errno == EOPNOTSUPP || (ownFile && errno == EPERM); }

enum class TBeside { Replaced, Changed, NoNewFile };

// Writes the contents into a new file beside the file, with its owner and
// mode, and renames it over the file while stillSeen holds. Changed, having
// changed nothing, where it does not; NoNewFile, having changed nothing,
// where the folder takes no new file, or where the new file cannot get the
// owner of a file of one name. A file of two names gets the player's own new
// file in its place then.
TBeside WriteBeside(const TFileInFolder &place, std::span<const uint8_t> contents, const struct stat &old, bool unnamed,
    const std::function<bool()> &stillSeen)
{
    const int folder = place.Folder.Fd();
    TNewFile file {place, TFileDescriptor(), {}};
    if (!file.Open(unnamed, 0600) && (errno == EACCES || errno == EPERM))
        return TBeside::NoNewFile;
    struct stat created;
    Checked(::fstat(Checked(file.File.Fd()), &created));
    bool ownerTaken = true;
    if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid)
        && ::fchown(file.File.Fd(), old.st_uid, old.st_gid) != 0 && !KeepsNoModes(false)) {
        if (old.st_nlink == 1)
            return TBeside::NoNewFile;
        ownerTaken = false;
    }
    // After fchown, which may clear the set-id bits; the player's own file
    // takes none of another's.
    if (::fchmod(file.File.Fd(), old.st_mode & (ownerTaken ? 07777 : 0777)) != 0 && !KeepsNoModes(true))
        FailWithErrno(errno);
    size_t done;
    file.File.WriteAll(contents, done);
    // Some file systems report a full disk only at the sync, and only a
    // synced file may take the place of another.
    Checked(::fsync(file.File.Fd()));
    if (WhileTheNewFileWaits)
        WhileTheNewFileWaits();
    const std::string self = "/proc/self/fd/" + std::to_string(file.File.Fd());
    if (file.Name.empty() && !file.TakeName([&](const char *name) {
            return ::linkat(AT_FDCWD, self.c_str(), folder, name, AT_SYMLINK_FOLLOW) == 0;
        }))
        FailWithErrno(errno);
    if (!stillSeen())
        return TBeside::Changed;
    Checked(::renameat(folder, file.Name.c_str(), folder, place.Name.c_str()));
    file.Name.clear();
    // Makes the rename itself durable. A folder that cannot be opened for
    // reading cannot be synced by us; the rename has happened all the same.
    const TFileDescriptor synced(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.IsOpen() && ::fsync(synced.Fd()) != 0 && errno != EINVAL)
        FailWithErrno(errno);
    return TBeside::Replaced;
}

} // namespace

void (*WhileTheNewFileWaits)() = nullptr;

TFileVersion VersionOf(const struct stat &status)
{
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

bool operator==(const TFileVersion &a, const TFileVersion &b)
{
    return a.Device == b.Device && a.Inode == b.Inode && a.Size == b.Size && a.Modified.tv_sec == b.Modified.tv_sec
        && a.Modified.tv_nsec == b.Modified.tv_nsec;
}

bool ReplaceFile(
    const char *path, std::span<const uint8_t> contents, TNewFileWay way, const std::optional<TFileVersion> &seen)
{
    const TFileInFolder place = FollowOwnLinks(path);
    struct stat old;
    Checked(::fstatat(place.Folder.Fd(), place.Name.c_str(), &old, AT_SYMLINK_NOFOLLOW));
    TFileDescriptor file(S_ISREG(old.st_mode)
            ? ::openat(place.Folder.Fd(), place.Name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
            : -1);
    // ELOOP: a link has taken the file's place since the look above.
    if (S_ISREG(old.st_mode) && !file.IsOpen() && errno != ELOOP)
        FailWithErrno(errno);
    // The player's "keep it as it is", which root's rights would override.
    if (!file.IsOpen() || ::fstat(file.Fd(), &old) != 0 || !S_ISREG(old.st_mode)
        || (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        FailWithErrno(EACCES);
    RemoveStrays(place, old);
    const auto stillSeen = [&] {
        struct stat now;
        return !seen
            || (::fstatat(place.Folder.Fd(), place.Name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0
                && VersionOf(now) == *seen);
    };
    // Without /proc an unnamed file cannot be given a name.
    switch (WriteBeside(place, contents, old,
        way == TNewFileWay::UnnamedWherePossible && ::access("/proc/self/fd", X_OK) == 0, stillSeen)) {
    case TBeside::Replaced:
        return true;
    case TBeside::Changed:
        return false;
    case TBeside::NoNewFile:
        break;
    }
    // Written in place only while the descriptor to be written shows a
    // regular file of one name: under a second name it is some other file
    // too, which must keep its bytes.
    struct stat now;
    Checked(::fstat(file.Fd(), &now));
    if (!S_ISREG(now.st_mode) || now.st_nlink != 1)
        FailWithErrno(EACCES);
    if (!stillSeen())
        return false;
    // Overwritten from the start and only then cut to size, so a failure
    // part-way leaves at least the old file's length in place.
    size_t done;
    file.WriteAll(contents, done);
    Checked(::ftruncate(file.Fd(), static_cast<off_t>(contents.size())));
    Checked(::fsync(file.Fd()));
    return true;
}

void ReplaceFile(const char *path, std::span<const uint8_t> contents, TNewFileWay way)
{
    ReplaceFile(path, contents, way, std::nullopt);
}

bool CreateFile(const char *path, std::span<const uint8_t> contents, std::optional<size_t> &written)
{
    written.reset();
    const TFileInFolder place = FollowOwnLinks(path);
    const int folder = place.Folder.Fd();
    struct stat there;
    if (::fstatat(folder, place.Name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(there.st_mode))
            FailWithErrno(EISDIR);
        return false;
    }
    TNewFile file {place, TFileDescriptor(), {}};
    if (!file.Open(false, 0666))
        FailWithErrno(errno);
    std::exception_ptr failure;
    try {
        file.File.WriteAll(contents, written.emplace());
        Checked(::fsync(file.File.Fd()));
    } catch (const EInOutError &) {
        failure = std::current_exception();
    }
    bool linked = ::linkat(folder, file.Name.c_str(), folder, place.Name.c_str(), 0) == 0;
    // A file system without hard links (vfat) takes a rename, which could
    // only replace the default file of a game creating it at this moment.
    if (!linked && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)
        && ::renameat(folder, file.Name.c_str(), folder, place.Name.c_str()) == 0) {
        linked = true;
        file.Name.clear();
    }
    if (!linked && errno != EEXIST)
        FailWithErrno(errno);
    if (failure)
        std::rethrow_exception(failure);
    return linked;
}
