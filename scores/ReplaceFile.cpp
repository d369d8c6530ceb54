#include "scores/ReplaceFile.h"

#include "scores/FileDescriptor.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file of a replacement; removed again unless it took the
// file's place.
class TTempFile {
public:
    explicit TTempFile(std::string path) : path_(std::move(path)) {}
    TTempFile(const TTempFile &) = delete;
    TTempFile &operator=(const TTempFile &) = delete;
    ~TTempFile()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }

    const std::string &Path() const { return path_; }
    void Keep() { path_.clear(); }

private:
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

// Writes the contents beside the target, syncs them and renames them over
// it. Returns false, having changed nothing, when the directory takes no new
// file or the new file cannot get the old one's owner.
bool ReplaceThroughDirectory(const char *path, std::span<const uint8_t> contents, const struct stat &old)
{
    const auto [target, directory] = TargetAndDirectory(path);
    std::string pattern = directory + "/." + target.substr(target.rfind('/') + 1) + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM)
            return false;
        FailWithErrno(errno);
    }
    TFileDescriptor file(fd);
    TTempFile temp(pattern);

    struct stat created;
    if (::fstat(file.Fd(), &created) != 0)
        FailWithErrno(errno);
    if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid)
        && ::fchown(file.Fd(), old.st_uid, old.st_gid) != 0)
        return false;
    // After fchown, which may clear the set-id bits.
    if (::fchmod(file.Fd(), old.st_mode & 07777) != 0)
        FailWithErrno(errno);
    file.WriteAll(contents);
    file.Sync();
    file.Close();
    if (::rename(temp.Path().c_str(), target.c_str()) != 0)
        FailWithErrno(errno);
    temp.Keep();

    // Makes the rename itself durable. A directory that cannot be opened for
    // reading cannot be synced by us; the rename has happened all the same.
    TFileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen() && ::fsync(dir.Fd()) != 0 && errno != EINVAL)
        FailWithErrno(errno);
    return true;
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

void ReplaceFile(const char *path, std::span<const uint8_t> contents)
{
    TFileDescriptor file(::open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen())
        FailWithErrno(errno);
    struct stat status;
    if (::fstat(file.Fd(), &status) != 0)
        FailWithErrno(errno);
    if (S_ISREG(status.st_mode) && ReplaceThroughDirectory(path, contents, status))
        return;
    RewriteInPlace(file, contents, status);
}
