#include "scores/HighScoreFile.h"

#include "scores/FileDescriptor.h"
#include "scores/ReplaceFile.h"
#include "scores/THighScoreTables.h"
#include "scores/TOnExit.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

std::optional<EInOutError> UnreadHighScoreFile;

namespace {

constexpr int32_t RecordSize = sizeof(THighScoreEntry);
constexpr int32_t RecordCount = (LastTableCount - FirstTableCount + 1) * PlaceCount;
constexpr size_t FileSize = RecordSize * RecordCount;
// How long a save waits for another game's save to finish.
constexpr auto LockWait = std::chrono::seconds(2);

using TFileImage = std::array<uint8_t, FileSize>;

int32_t RecordPlace(int32_t record) { return 1 + record % PlaceCount; }

THighScoreEntry &RecordEntry(THighScoreTables &tables, int32_t record)
{
    return tables(FirstTableCount + record / PlaceCount, RecordPlace(record));
}

TFileImage ImageOf(THighScoreTables &tables)
{
    TFileImage image;
    for (int32_t record = 0; record < RecordCount; ++record)
        std::memcpy(image.data() + RecordSize * record, &RecordEntry(tables, record), RecordSize);
    return image;
}

// Only whole records reach the tables; the slot of an incomplete record keeps
// what it held.
void TakeWholeRecords(THighScoreTables &tables, const TFileImage &image, size_t bytes)
{
    for (int32_t record = 0; record < RecordCount && RecordSize * static_cast<size_t>(record + 1) <= bytes; ++record)
        std::memcpy(&RecordEntry(tables, record), image.data() + RecordSize * record, RecordSize);
}

bool FileExists()
{
    struct stat status;
    return ::stat(HighScoreFileName, &status) == 0 && !S_ISDIR(status.st_mode);
}

// The tables take each default as it is written, so a creation that fails
// part-way leaves in memory just the defaults up to the failing write. A game
// that creates the file at the same moment keeps its own, which this run then
// reads.
void CreateDefaultFile()
{
    THighScoreTables defaults = HighScoreTable;
    for (int32_t record = 0; record < RecordCount; ++record) {
        SetEntryName(RecordEntry(defaults, record), "noone");
        RecordEntry(defaults, record).Points = static_cast<uint32_t>(60 - 10 * RecordPlace(record));
    }
    std::optional<size_t> written;
    const TOnExit takeDefaults([&] {
        for (int32_t record = 0;
             written && record < RecordCount && RecordSize * static_cast<size_t>(record) <= *written; ++record)
            RecordEntry(HighScoreTable, record) = RecordEntry(defaults, record);
    });
    CreateFile(HighScoreFileName, ImageOf(defaults), written);
}

// Opens the file itself, never another user's link to it.
TFileDescriptor OpenToRead()
{
    const TFileInFolder place = FollowOwnLinks(HighScoreFileName);
    TFileDescriptor file(
        ::openat(place.Folder.Fd(), place.Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
        FailWithErrno(errno == ELOOP ? EACCES : errno);
    return file;
}

// The bytes of the file up to 1120 into image; how many there were. The
// whole records among them reach tables also when a read fails part-way.
size_t ReadInto(const TFileDescriptor &file, TFileImage &image, THighScoreTables &tables)
{
    size_t got = 0;
    const TOnExit takeRecords([&] { TakeWholeRecords(tables, image, got); });
    file.ReadAll(image, got);
    return got;
}

void ReadFile()
{
    TFileImage image;
    try {
        if (ReadInto(OpenToRead(), image, HighScoreTable) == FileSize)
            return;
    } catch (const EInOutError &error) {
        UnreadHighScoreFile = error;
        throw;
    }
    throw EInOutError(EInOutError::ReadBeyondEnd, "Read beyond end of file");
}

// The file, locked against the saves of other games while it stays open;
// closed where it cannot be opened (the replacement then tells why). After
// the wait it is returned unlocked.
TFileDescriptor LockedFile()
{
    const auto deadline = std::chrono::steady_clock::now() + LockWait;
    for (;;) {
        TFileDescriptor file;
        try {
            file = OpenToRead();
        } catch (const EInOutError &) {
            return file;
        }
        struct stat locked, named;
        if (::fstat(file.Fd(), &locked) != 0 || !S_ISREG(locked.st_mode))
            FailWithErrno(EACCES);
        while (::flock(file.Fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            if (std::chrono::steady_clock::now() >= deadline) {
                std::fprintf(stderr, "Lumaro: %s stayed locked by another program; saving without the lock.\n",
                    HighScoreFileName);
                return file;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The save that held the lock may have put a new file in its place.
        if (::stat(HighScoreFileName, &named) != 0 || (named.st_dev == locked.st_dev && named.st_ino == locked.st_ino)
            || std::chrono::steady_clock::now() >= deadline)
            return file;
    }
}

} // namespace

void LoadHighScores()
{
    UnreadHighScoreFile.reset();
    ScoresEnteredThisRun.clear();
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
    TFileImage image = ImageOf(HighScoreTable);
    // Other games may have saved since this one started: their tables, as
    // the file holds them now, take this run's results. A file that cannot
    // be opened or read whole is written from this run's tables, which mends
    // a short one.
    const TFileDescriptor locked = LockedFile();
    THighScoreTables onDisk;
    try {
        if (TFileImage disk; locked.IsOpen() && ReadInto(locked, disk, onDisk) == FileSize) {
            EnterScoresOfThisRun(onDisk);
            image = ImageOf(onDisk);
        }
    } catch (const EInOutError &) {
    }
    ReplaceFile(HighScoreFileName, image);
    // They are in the file now: a second save must not enter them again.
    ScoresEnteredThisRun.clear();
}
