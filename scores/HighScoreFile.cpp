#include "HighScoreFile.h"

#include "EInOutError.h"
#include "THighScoreTables.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int32_t RecordSize = sizeof(THighScoreEntry);
constexpr int32_t RecordCount = (LastTableCount - FirstTableCount + 1) * PlaceCount;
constexpr int32_t FileSize = RecordSize * RecordCount;

using TFileImage = uint8_t[FileSize];

// Set when the file existed at start-up but could not be read. Its entries
// never reached the tables, so writing the tables back would wipe them.
std::optional<EInOutError> UnreadFileError;

[[noreturn]] void Fail(int Errno)
{
    throw EInOutError::FromErrno(Errno);
}

int32_t RecordColourCount(int32_t Record) { return FirstTableCount + Record / PlaceCount; }
int32_t RecordPlace(int32_t Record) { return 1 + Record % PlaceCount; }

THighScoreEntry &RecordEntry(int32_t Record)
{
    return HighScoreTable(RecordColourCount(Record), RecordPlace(Record));
}

// Closes on every path; the paths that succeed close with Close() and so
// see a failing close.
class TFileHandle {
public:
    explicit TFileHandle(int Fd) : fd_(Fd) {}
    TFileHandle(const TFileHandle &) = delete;
    TFileHandle &operator=(const TFileHandle &) = delete;
    ~TFileHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int Fd() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    void Close()
    {
        const int fd = fd_;
        fd_ = -1;
        // After EINTR the descriptor is gone on Linux; retrying could close
        // another one.
        if (::close(fd) != 0 && errno != EINTR)
            Fail(errno);
    }

private:
    int fd_;
};

// The temporary file of a save; removed again unless it replaced the file.
class TTempFile {
public:
    explicit TTempFile(std::string Path) : path_(std::move(Path)) {}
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

bool FileExists(struct stat &Status)
{
    return ::stat(HighScoreFileName, &Status) == 0 && !S_ISDIR(Status.st_mode);
}

bool FileExists()
{
    struct stat status;
    return FileExists(status);
}

void WriteAll(int Fd, const uint8_t *Data, size_t Size)
{
    while (Size > 0) {
        const ssize_t written = ::write(Fd, Data, Size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        if (written == 0)
            Fail(ENOSPC);
        Data += written;
        Size -= static_cast<size_t>(written);
    }
}

void Sync(int Fd)
{
    if (::fsync(Fd) != 0)
        Fail(errno);
}

void CreateDefaultFile()
{
    TFileHandle file(::open(HighScoreFileName, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
    if (!file.IsOpen())
        Fail(errno);
    const QString defaultName = QStringLiteral("noone");
    for (int32_t record = 0; record < RecordCount; ++record) {
        THighScoreEntry &entry = RecordEntry(record);
        SetEntryName(entry, defaultName);
        entry.Points = static_cast<uint32_t>(60 - 10 * RecordPlace(record));
        WriteAll(file.Fd(), reinterpret_cast<const uint8_t *>(&entry), RecordSize);
    }
    // Some file systems report a full disk only when the data goes out.
    Sync(file.Fd());
    file.Close();
}

// Only whole records reach the tables; the slot of an incomplete record keeps
// what it held.
void TakeWholeRecords(const TFileImage &Image, size_t Bytes)
{
    for (int32_t record = 0; record < RecordCount; ++record) {
        if (static_cast<size_t>(RecordSize) * static_cast<size_t>(record + 1) > Bytes)
            break;
        std::memcpy(&RecordEntry(record), Image + RecordSize * record, RecordSize);
    }
}

void ReadFile()
{
    TFileHandle file(::open(HighScoreFileName, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) {
        UnreadFileError = EInOutError::FromErrno(errno);
        throw *UnreadFileError;
    }
    TFileImage image;
    size_t got = 0;
    while (got < sizeof image) {
        const ssize_t n = ::read(file.Fd(), image + got, sizeof image - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            UnreadFileError = EInOutError::FromErrno(errno);
            TakeWholeRecords(image, got);
            throw *UnreadFileError;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    TakeWholeRecords(image, got);
    if (got < sizeof image)
        throw EInOutError(EInOutError::ReadBeyondEnd, "Read beyond end of file");
    file.Close();
}

void TakeTables(TFileImage &Image)
{
    for (int32_t record = 0; record < RecordCount; ++record)
        std::memcpy(Image + RecordSize * record, &RecordEntry(record), RecordSize);
}

std::string ParentDirectory(const std::string &Path)
{
    const size_t slash = Path.rfind('/');
    return slash == 0 ? std::string("/") : Path.substr(0, slash);
}

std::string BaseName(const std::string &Path)
{
    return Path.substr(Path.rfind('/') + 1);
}

// Writes the new contents next to the file that highscor.dat names (through
// any symbolic links), syncs them and renames them over it, so that file is
// either the old or the new one at every moment. Returns false, having
// changed nothing, when the directory takes no new file or the new file
// cannot get the old one's owner; the caller then writes in place.
bool ReplaceFile(const TFileImage &Image, const struct stat &Old)
{
    std::string target = HighScoreFileName;
    std::string directory = ".";
    struct stat link;
    if (::lstat(HighScoreFileName, &link) != 0)
        Fail(errno);
    if (S_ISLNK(link.st_mode)) {
        char *resolved = ::realpath(HighScoreFileName, nullptr);
        if (!resolved)
            Fail(errno);
        target = resolved;
        std::free(resolved);
        directory = ParentDirectory(target);
    }

    std::string pattern = directory + "/." + BaseName(target) + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM)
            return false;
        Fail(errno);
    }
    TFileHandle file(fd);
    TTempFile temp(pattern);

    struct stat created;
    if (::fstat(file.Fd(), &created) != 0)
        Fail(errno);
    if ((created.st_uid != Old.st_uid || created.st_gid != Old.st_gid)
        && ::fchown(file.Fd(), Old.st_uid, Old.st_gid) != 0)
        return false;
    // After fchown, which may clear the set-id bits.
    if (::fchmod(file.Fd(), Old.st_mode & 07777) != 0)
        Fail(errno);
    WriteAll(file.Fd(), Image, sizeof Image);
    Sync(file.Fd());
    file.Close();
    if (::rename(temp.Path().c_str(), target.c_str()) != 0)
        Fail(errno);
    temp.Keep();

    // Makes the rename itself durable. A directory that cannot be opened for
    // reading cannot be synced by us; the rename has happened all the same.
    TFileHandle dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen() && ::fsync(dir.Fd()) != 0 && errno != EINVAL)
        Fail(errno);
    return true;
}

// Overwrites from the start and only then cuts the file to its size, so a
// failure part-way leaves at least the old file's length in place.
void RewriteInPlace(TFileHandle &File, const TFileImage &Image, const struct stat &Old)
{
    WriteAll(File.Fd(), Image, sizeof Image);
    if (S_ISREG(Old.st_mode)) {
        if (::ftruncate(File.Fd(), sizeof Image) != 0)
            Fail(errno);
        Sync(File.Fd());
    }
    File.Close();
}

} // namespace

void LoadHighScores()
{
    UnreadFileError.reset();
    if (!FileExists())
        CreateDefaultFile();
    if (FileExists())
        ReadFile();
}

void SaveHighScores()
{
    struct stat status;
    if (!FileExists(status))
        return;
    if (UnreadFileError)
        throw *UnreadFileError;
    TFileImage image;
    TakeTables(image);

    // Opening for writing is the test of whether the file may be changed at
    // all: a file we may not write is never replaced through its directory.
    TFileHandle file(::open(HighScoreFileName, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen())
        Fail(errno);
    if (::fstat(file.Fd(), &status) != 0)
        Fail(errno);
    if (S_ISREG(status.st_mode) && ReplaceFile(image, status))
        return;
    RewriteInPlace(file, image, status);
}
