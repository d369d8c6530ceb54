#include "tests/scores/ScoresTestSupport.h"

#include "toolkit/EInOutError.h"
#include "scores/HighScoreFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

void TScratchDirectoryTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumaro-scores-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
    HighScoreTable = THighScoreTables {};
    ScoresEnteredThisRun.clear();
}

void TScratchDirectoryTest::TearDown()
{
    std::filesystem::current_path(previous_);
    // Tests take permissions away; give them back so everything can go.
    std::error_code ignored;
    std::filesystem::permissions(
        directory_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    for (const auto &entry : std::filesystem::recursive_directory_iterator(directory_, ignored)) {
        if (!entry.is_symlink())
            std::filesystem::permissions(
                entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(directory_, ignored);
}

QByteArray ReadFileBytes(const std::filesystem::path &Path)
{
    std::ifstream in(Path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void WriteFileBytes(const std::filesystem::path &Path, const QByteArray &Bytes)
{
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    out.write(Bytes.constData(), Bytes.size());
}

QByteArray DefaultFileBytes()
{
    QByteArray bytes;
    for (int32_t count = 4; count <= 10; ++count) {
        for (int32_t place = 1; place <= 5; ++place) {
            QByteArray record(32, '\0');
            record[0] = 5;
            record.replace(1, 5, "noone");
            record[28] = static_cast<char>(60 - 10 * place);
            bytes += record;
        }
    }
    return bytes;
}

QByteArray ArbitraryFileBytes(uint32_t Seed)
{
    std::mt19937 generator(Seed);
    QByteArray bytes(1120, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

std::vector<std::string> TableLines(int32_t Count)
{
    std::vector<std::string> lines;
    for (int32_t place = 1; place <= 6; ++place)
        lines.push_back(HighScoreLine(HighScoreTable(Count, place)));
    return lines;
}

bool AllTablesEmpty() { return HighScoreTable == THighScoreTables {}; }

namespace {

std::string Outcome(const std::function<void()> &Routine)
{
    try {
        Routine();
        return "ok";
    } catch (const EInOutError &error) {
        return error.what();
    }
}

} // namespace

std::string LoadOutcome() { return Outcome(LoadHighScores); }

std::string SaveOutcome() { return Outcome(SaveHighScores); }

void SetTablesFromFileBytes(const QByteArray &Bytes)
{
    for (int32_t record = 0; record < 35; ++record)
        std::memcpy(&HighScoreTable(4 + record / 5, 1 + record % 5), Bytes.constData() + 32 * record, 32);
}

QByteArray FileBytesOfTables()
{
    QByteArray bytes;
    for (int32_t record = 0; record < 35; ++record)
        bytes.append(reinterpret_cast<const char *>(&HighScoreTable(4 + record / 5, 1 + record % 5)), 32);
    return bytes;
}

std::vector<std::string> DirectoryListing()
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void TTinyDiskTest::SetUp()
{
    TScratchDirectoryTest::SetUp();
    disk_.emplace("disk");
    if (!disk_->Problem().empty())
        GTEST_SKIP() << disk_->Problem();
    std::filesystem::current_path(disk_->Path());
}

void TTinyDiskTest::TearDown()
{
    std::filesystem::current_path(Directory());
    disk_.reset();
    TScratchDirectoryTest::TearDown();
}

namespace {

constexpr uid_t NobodyId = 65534;

} // namespace

uid_t PlayerId() { return ::geteuid() == 0 ? NobodyId : ::geteuid(); }

std::string RunAsPlayer(const std::function<std::string()> &body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::string("skip:no pipe: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string text;
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0 || ::setuid(0) == 0))
            text = std::string("skip:cannot become nobody: ") + std::strerror(errno);
        else
            text = body();
        (void)!::write(channel[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child died: " + text;
    return text;
}

std::string RunAsAnotherUser(const std::function<std::string()> &body)
{
    if (::geteuid() != 0)
        return "skip:needs root to act as a second user";
    return RunAsPlayer(body);
}
