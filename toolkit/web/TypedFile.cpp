#include "toolkit/TypedFile.h"

#include "toolkit/EInOutError.h"
#include "toolkit/posix/FileDescriptor.h"
#include "toolkit/web/FileStore.h"

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The browser's files live in Emscripten's file system, which has no other
// users, no links between folders and no end of process that could leave a
// file half written: a step that fails leaves the page's copy as it was, and
// the store (FileStore.h) takes only whole files. Nothing but the game and
// the page's upload puts anything in the game's folder, and both write
// plain files: no folder, FIFO or device can stand in the file's place.

namespace {

TFileDescriptor OpenToRead(const char *path)
{
    TFileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen())
        FailWithErrno(errno);
    return file;
}

// A new file beside path that takes contents; it goes again unless it is
// given path's name. written counts the bytes that reached it.
class TNewFile {
public:
    explicit TNewFile(const char *path)
    {
        const std::string whole(path);
        const size_t slash = whole.rfind('/');
        const size_t start = slash == std::string::npos ? 0 : slash + 1;
        name_ = whole.substr(0, start) + "." + whole.substr(start) + ".XXXXXX.new";
        file_ = TFileDescriptor(::mkstemps(name_.data(), 4));
        if (!file_.IsOpen())
            FailWithErrno(errno);
    }
    ~TNewFile()
    {
        file_ = TFileDescriptor();
        if (!name_.empty())
            ::unlink(name_.c_str());
    }
    TNewFile(const TNewFile &) = delete;
    TNewFile &operator=(const TNewFile &) = delete;

    void Write(std::span<const uint8_t> contents, size_t &written) const { file_.WriteAll(contents, written); }

    void TakeName(const char *path)
    {
        file_ = TFileDescriptor();
        if (::rename(name_.c_str(), path) != 0)
            FailWithErrno(errno);
        name_.clear();
    }

private:
    std::string name_;
    TFileDescriptor file_;
};

// The file that path names, through the player's links (the browser's
// files have no other user): the name a new file takes where a link points.
std::string Followed(const char *path)
{
    std::string at(path);
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status;
        if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return at;
        char target[4096];
        const ssize_t length = ::readlink(at.c_str(), target, sizeof target - 1);
        if (length < 0)
            FailWithErrno(errno);
        const std::string link(target, static_cast<size_t>(length));
        const size_t slash = at.rfind('/');
        at = link.starts_with('/') || slash == std::string::npos ? link : at.substr(0, slash + 1) + link;
    }
    FailWithErrno(ELOOP);
}

// The page's copy of the file takes the contents, whole or not at all; the
// store is left to the caller.
void ReplaceThePagesCopy(const char *path, std::span<const uint8_t> contents)
{
    // The file system grants every write: a file without its owner's write
    // bit is the player's read-only file all the same.
    struct stat status;
    if (::stat(path, &status) != 0)
        FailWithErrno(errno);
    if ((status.st_mode & S_IWUSR) == 0)
        FailWithErrno(EACCES);
    TNewFile file(path);
    size_t written;
    file.Write(contents, written);
    file.TakeName(path);
}

} // namespace

void ReadOwnFile(const char *path, std::span<uint8_t> data, size_t &done)
{
    done = 0;
    OpenToRead(path).ReadAll(data, done);
}

struct TSaveLock::TState {
    std::string Path;
    TStoreLock Lock;
    std::optional<TStoredFile> Seen;
};

// The lock is one Web Lock that every tab of the site shares.
TSaveLock::TSaveLock(const char *path)
{
    const std::string name = std::string("Lumaro ") + path;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(SaveLockWait);
    state_.reset(new TState {path, TStoreLock(name.c_str(), static_cast<int>(wait.count())), std::nullopt});
    if (state_->Lock.Available() && !state_->Lock.Granted())
        SayItGoesOnWithoutTheLock(path);
}

TSaveLock::~TSaveLock() = default;

void TSaveLock::Read(std::span<uint8_t> data, size_t &done)
{
    done = 0;
    state_->Seen.reset();
    // The store's file, as the other tabs last saved it.
    PullFileStore();
    const TFileDescriptor file = OpenToRead(state_->Path.c_str());
    struct stat status;
    Checked(::fstat(file.Fd(), &status));
    state_->Seen = TStoredFile {static_cast<size_t>(status.st_size), {}};
    file.ReadAll(data, done);
    state_->Seen->Start.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(done));
}

// The look and the replacement in the store are one step of the store's:
// no other tab's save comes between them.
bool TSaveLock::Replace(std::span<const uint8_t> contents) const
{
    ReplaceThePagesCopy(state_->Path.c_str(), contents);
    return PushFile(state_->Path.c_str(), state_->Seen);
}

void ReplaceFile(const char *path, std::span<const uint8_t> contents)
{
    ReplaceThePagesCopy(path, contents);
    PushFile(path, std::nullopt);
}

bool CreateFile(const char *path, std::span<const uint8_t> contents, std::optional<size_t> &written)
{
    written.reset();
    struct stat status;
    if (::stat(path, &status) == 0) {
        if (S_ISDIR(status.st_mode))
            FailWithErrno(EISDIR);
        return false;
    }
    // A link of the player's takes the new file where it points.
    const std::string target = Followed(path);
    path = target.c_str();
    TNewFile file(path);
    std::exception_ptr failure;
    try {
        file.Write(contents, written.emplace());
    } catch (const EInOutError &) {
        failure = std::current_exception();
    }
    file.TakeName(path);
    PushFileStore();
    if (failure)
        std::rethrow_exception(failure);
    return true;
}
