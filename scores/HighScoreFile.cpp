#include "scores/HighScoreFile.h"

#include "scores/FileDescriptor.h"
#include "scores/ReplaceFile.h"
#include "scores/THighScoreTables.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<EInOutError> UnreadHighScoreFile;

namespace {

constexpr int32_t RecordSize = sizeof(THighScoreEntry);
constexpr int32_t RecordCount = (LastTableCount - FirstTableCount + 1) * PlaceCount;
constexpr int32_t FileSize = RecordSize * RecordCount;

using TFileImage = uint8_t[FileSize];

int32_t RecordColourCount(int32_t record) { return FirstTableCount + record / PlaceCount; }
int32_t RecordPlace(int32_t record) { return 1 + record % PlaceCount; }

THighScoreEntry &RecordEntry(int32_t record) { return HighScoreTable(RecordColourCount(record), RecordPlace(record)); }

bool FileExists()
{
    struct stat status;
    return ::stat(HighScoreFileName, &status) == 0 && !S_ISDIR(status.st_mode);
}

// The tables take each default as it is written, so a creation that fails
// part-way leaves in memory just the defaults that reached the file.
void CreateDefaultFile()
{
    TFileDescriptor file(::open(HighScoreFileName, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
    if (!file.IsOpen())
        FailWithErrno(errno);
    const QString defaultName = QStringLiteral("noone");
    for (int32_t record = 0; record < RecordCount; ++record) {
        THighScoreEntry &entry = RecordEntry(record);
        SetEntryName(entry, defaultName);
        entry.Points = static_cast<uint32_t>(60 - 10 * RecordPlace(record));
        file.WriteAll({reinterpret_cast<const uint8_t *>(&entry), sizeof entry});
    }
    file.Sync();
    file.Close();
}

// Only whole records reach the tables; the slot of an incomplete record keeps
// what it held.
void TakeWholeRecords(const TFileImage &image, size_t bytes)
{
    for (int32_t record = 0; record < RecordCount; ++record) {
        if (static_cast<size_t>(RecordSize) * static_cast<size_t>(record + 1) > bytes)
            break;
        std::memcpy(&RecordEntry(record), image + RecordSize * record, RecordSize);
    }
}

void ReadFile()
{
    TFileDescriptor file(::open(HighScoreFileName, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) {
        UnreadHighScoreFile = EInOutError::FromErrno(errno);
        throw *UnreadHighScoreFile;
    }
    TFileImage image;
    size_t got = 0;
    while (got < sizeof image) {
        const ssize_t n = ::read(file.Fd(), image + got, sizeof image - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            UnreadHighScoreFile = EInOutError::FromErrno(errno);
            TakeWholeRecords(image, got);
            throw *UnreadHighScoreFile;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    TakeWholeRecords(image, got);
    if (got < sizeof image)
        throw EInOutError(EInOutError::ReadBeyondEnd, "Read beyond end of file");
}

} // namespace

void LoadHighScores()
{
    UnreadHighScoreFile.reset();
    if (!FileExists())
        CreateDefaultFile();
    if (FileExists())
        ReadFile();
}

void SaveHighScores()
{
    if (!FileExists())
        return;
    // A file that was there but could not be read holds entries that never
    // reached the tables: writing the tables over it would wipe them. The
    // save fails as the load did and leaves the file alone.
    if (UnreadHighScoreFile)
        throw *UnreadHighScoreFile;
    TFileImage image;
    for (int32_t record = 0; record < RecordCount; ++record)
        std::memcpy(image + RecordSize * record, &RecordEntry(record), RecordSize);
    ReplaceFile(HighScoreFileName, image);
}
