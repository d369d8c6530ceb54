// Feeds arbitrary bytes to the game as highscor.dat: load, show every place
// as the high-score screen does, save, enter a result, save and load again.
// Any crash, sanitizer report or trap below is a finding.

#include "scores/HighScoreFile.h"
#include "scores/THighScoreTables.h"
#include "toolkit/EInOutError.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string ScratchDirectory;
int StartDirectory = -1;

void RemoveScratchDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(ScratchDirectory, ignored);
}

// Every save syncs to disk, so a memory-backed directory keeps the runs fast.
bool EnterScratchDirectory()
{
    const std::string base
        = ::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/lumaro-fuzz-XXXXXX";
    StartDirectory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (StartDirectory < 0 || !::mkdtemp(pattern.data()))
        std::abort();
    ScratchDirectory = pattern;
    std::atexit(RemoveScratchDirectory);
    return true;
}

// The high-score file lives in the current directory, while libFuzzer reads
// and writes its corpus by relative paths: each run visits the scratch
// directory and comes back.
class TInScratchDirectory {
public:
    TInScratchDirectory()
    {
        if (::chdir(ScratchDirectory.c_str()) != 0)
            std::abort();
    }
    ~TInScratchDirectory()
    {
        if (::fchdir(StartDirectory) != 0)
            std::abort();
    }
};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void WriteWholeFile(const uint8_t *data, size_t size)
{
    const int fd = ::open(HighScoreFileName, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Check(fd >= 0);
    Check(size == 0 || ::write(fd, data, size) == static_cast<ssize_t>(size));
    ::close(fd);
}

std::string ReadWholeFile()
{
    std::string bytes;
    const int fd = ::open(HighScoreFileName, O_RDONLY);
    Check(fd >= 0);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
}

void ShowEveryPlace()
{
    for (int32_t count = FirstTableCount; count <= LastTableCount; ++count) {
        for (int32_t place = 1; place <= OverflowSlot; ++place) {
            const std::string line = HighScoreLine(HighScoreTable(count, place));
            // At most 25 characters, a space and ten digits.
            Check(line.size() <= MaxNameLength + 1 + 10);
        }
    }
}

bool Load()
{
    try {
        LoadHighScores();
        return true;
    } catch (const EInOutError &error) {
        Check(error.ErrorCode() == EInOutError::ReadBeyondEnd);
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool entered = EnterScratchDirectory();
    (void)entered;
    const TInScratchDirectory inScratch;
    constexpr size_t FileSize = 1120;

    WriteWholeFile(data, size);
    HighScoreTable = THighScoreTables {};
    Check(Load() == (size >= FileSize));
    ShowEveryPlace();

    if (size >= FileSize) {
        SaveHighScores();
        Check(ReadWholeFile() == std::string(reinterpret_cast<const char *>(data), FileSize));
    }

    // The result to enter comes from the input too: a colour count, a score
    // and a name of arbitrary bytes, as the toolkit hands typed text over.
    const int32_t count = FirstTableCount + (size > 0 ? data[0] % 7 : 0);
    int32_t score = static_cast<int32_t>(size);
    if (size >= 5)
        std::memcpy(&score, data + 1, sizeof score);
    const size_t nameBytes = std::min<size_t>(size / 2, 40);
    std::string name;
    for (size_t i = 0; i < nameBytes; ++i)
        name.push_back(static_cast<char>(data[size - i - 1]));

    // The game enters only qualifying results; the routine itself takes any.
    Check(QualifiesForHighScore(count, score) == (int64_t {score} > int64_t {HighScoreTable(count, 5).Points}));
    InsertHighScore(count, score, name);
    ShowEveryPlace();

    SaveHighScores();
    const std::string saved = ReadWholeFile();
    Check(saved.size() == FileSize);

    const THighScoreTables written = HighScoreTable;
    HighScoreTable = THighScoreTables {};
    Check(Load());
    for (int32_t c = FirstTableCount; c <= LastTableCount; ++c)
        for (int32_t place = 1; place <= PlaceCount; ++place)
            Check(HighScoreTable(c, place) == written(c, place));
    return 0;
}
