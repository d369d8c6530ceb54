#include "scores/HighScoreFile.h"

#include "scores/THighScoreTables.h"
#include "scores/TOnExit.h"
#include "toolkit/TypedFile.h"

#include <array>
#include <cstdint>
#include <cstring>

std::optional<EInOutError> UnreadHighScoreFile;

namespace {

constexpr int32_t RecordSize = sizeof(THighScoreEntry);
constexpr int32_t RecordCount = (LastTableCount - FirstTableCount + 1) * PlaceCount;
constexpr size_t FileSize = RecordSize * RecordCount;

using TFileImage = std::array<uint8_t, FileSize>;

// How often a save reads the file again when other saves keep replacing it.
constexpr int32_t SaveRounds = 5;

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

// The bytes of the file up to 1120 into image; how many there were. The
// whole records among them reach tables also when a read fails part-way.
template <typename TRead> size_t ReadInto(TRead read, TFileImage &image, THighScoreTables &tables)
{
    size_t got = 0;
    const TOnExit takeRecords([&] { TakeWholeRecords(tables, image, got); });
    read(std::span<uint8_t>(image), got);
    return got;
}

void ReadFile()
{
    TFileImage image;
    try {
        const auto read = [](std::span<uint8_t> data, size_t &done) { ReadOwnFile(HighScoreFileName, data, done); };
        if (ReadInto(read, image, HighScoreTable) == FileSize)
            return;
    } catch (const EInOutError &error) {
        UnreadHighScoreFile = error;
        throw;
    }
    throw EInOutError(EInOutError::ReadBeyondEnd, ReadBeyondEndText);
}

} // namespace

void LoadHighScores()
{
    UnreadHighScoreFile.reset();
    ScoresEnteredThisRun.clear();
    if (!FileExists(HighScoreFileName))
        CreateDefaultFile();
    if (FileExists(HighScoreFileName))
        ReadFile();
}

void SaveHighScores()
{
    if (!FileExists(HighScoreFileName))
        return;
    // A file that was there but could not be read holds entries that never
    // reached the tables: writing the tables over it would wipe them. The
    // save fails as the load did and leaves the file alone.
    if (UnreadHighScoreFile)
        throw *UnreadHighScoreFile;
    // Other games may have saved since this one started: their tables, as
    // the file holds them now, take this run's results. A file that cannot
    // be opened or read whole is written from this run's tables, which mends
    // a short one. Where another save, one that went on without the lock,
    // replaces the file between the reading and the replacement, it is read
    // again, a few times at most; the last time it is replaced as it is.
    TSaveLock lock(HighScoreFileName);
    for (int32_t round = 1;; ++round) {
        THighScoreTables ours = TablesOfThisRun();
        TFileImage image = ImageOf(ours);
        const auto read = [&](std::span<uint8_t> data, size_t &done) { lock.Read(data, done); };
        THighScoreTables onDisk;
        try {
            if (TFileImage disk; ReadInto(read, disk, onDisk) == FileSize) {
                EnterScoresOfThisRun(onDisk);
                image = ImageOf(onDisk);
            }
        } catch (const EInOutError &) {
        }
        if (round == SaveRounds) {
            ReplaceFile(HighScoreFileName, image);
            break;
        }
        if (lock.Replace(image))
            break;
    }
    // They are in the file now: a second save must not enter them again,
    // and the result whose name is still being asked for is renamed there.
    ScoresEnteredThisRun.clear();
    if (ScoreBeingNamed)
        ScoreBeingNamed->SavedAs = ScoreBeingNamed->Entry;
}
