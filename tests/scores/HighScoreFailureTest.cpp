#include "EInOutError.h"
#include "HighScoreFile.h"
#include "ScoresTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path File = "highscor.dat";

// A real, tiny file system that the test fills up: a 16 KiB tmpfs mounted in
// the scratch directory. Mounting needs root; elsewhere the test is skipped.
class HighScoreDiskFull : public TScratchDirectoryTest {
protected:
    void SetUp() override
    {
        TScratchDirectoryTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to mount a tiny tmpfs that can fill up";
        fs::create_directory("disk");
        if (::mount("tmpfs", "disk", "tmpfs", MS_NOSUID | MS_NODEV, "size=16k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted_ = fs::absolute("disk");
        fs::current_path(mounted_);
    }

    void TearDown() override
    {
        if (!mounted_.empty()) {
            fs::current_path(Directory());
            if (::umount(mounted_.c_str()) != 0)
                ::umount2(mounted_.c_str(), MNT_DETACH);
        }
        TScratchDirectoryTest::TearDown();
    }

    static void FillDisk()
    {
        const int fd = ::open("filler", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(512, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        const int error = errno;
        ::close(fd);
        ASSERT_EQ(error, ENOSPC);
    }

private:
    fs::path mounted_;
};

TEST_F(HighScoreDiskFull, DuringCreationKeepsTheDefaultsWrittenSoFar)
{
    FillDisk();
    try {
        LoadHighScores();
        FAIL() << "the creation on a full disk reported success";
    } catch (const EInOutError &error) {
        EXPECT_STREQ(error.what(), "Disk full");
        EXPECT_EQ(error.ErrorCode(), EInOutError::DiskFull);
    }
    QByteArray expected = DefaultFileBytes().left(32) + QByteArray(1088, '\0');
    EXPECT_EQ(FileBytesOfTables().toHex(), expected.toHex());
    EXPECT_TRUE(fs::exists(File)) << "the partial file is what the save writes into";

    fs::remove("filler");
    SaveHighScores();
    EXPECT_EQ(ReadFileBytes(File).toHex(), expected.toHex());
}

TEST_F(HighScoreDiskFull, DuringSaveLeavesTheOldFileWhole)
{
    LoadHighScores();
    InsertHighScore(7, 500, QStringLiteral("Ann"));
    FillDisk();

    try {
        SaveHighScores();
        FAIL() << "the save on a full disk reported success";
    } catch (const EInOutError &error) {
        EXPECT_STREQ(error.what(), "Disk full");
        EXPECT_EQ(error.ErrorCode(), EInOutError::DiskFull);
    }
    EXPECT_EQ(ReadFileBytes(File).toHex(), DefaultFileBytes().toHex());
    EXPECT_EQ(DirectoryListing(), (std::vector<std::string> {"filler", "highscor.dat"}));
}

// Permission bits do not stop root, so these cases run in a child process
// that has become nobody. Run by an ordinary user they run as that user.
enum class TOwner { Player, Other };

enum class TFileAfter { Absent, Unchanged, Saved };

struct TPermissionCase {
    std::string Situation;
    mode_t DirectoryMode;
    bool FileThere;
    mode_t FileMode;
    TOwner FileOwner;
    // What the child saw: load outcome, tables, save outcome.
    std::string Expected;
    TFileAfter After;

    friend void PrintTo(const TPermissionCase &Row, std::ostream *Out) { *Out << Row.Situation; }
};

constexpr uid_t NobodyId = 65534;

uid_t PlayerId()
{
    return ::geteuid() == 0 ? NobodyId : ::geteuid();
}

// Runs Body in a child process as the player; its text comes back through a
// pipe. A text starting with "skip:" means the child could not become nobody.
std::string RunAsPlayer(const std::function<std::string()> &Body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::string("skip:no pipe: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string text;
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0
                || ::setuid(0) == 0))
            text = std::string("skip:cannot become nobody: ") + std::strerror(errno);
        else
            text = Body();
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

std::string PlayAndShutDown()
{
    const std::string load = LoadOutcome();
    const std::string tables = AllTablesEmpty() ? "empty"
        : FileBytesOfTables() == DefaultFileBytes() ? "defaults" : "other";
    InsertHighScore(7, 1000, QStringLiteral("Ann"));
    return "load=" + load + "|tables=" + tables + "|save=" + SaveOutcome();
}

class HighScorePermissions : public TScratchDirectoryTest,
                             public ::testing::WithParamInterface<TPermissionCase> {};

TEST_P(HighScorePermissions, AsAnUnprivilegedPlayer)
{
    const TPermissionCase &row = GetParam();
    if (::geteuid() != 0 && row.FileOwner == TOwner::Other)
        GTEST_SKIP() << "needs root to give the file to another user";
    const uid_t fileOwner = row.FileOwner == TOwner::Player ? PlayerId() : 0;
    if (row.FileThere) {
        WriteFileBytes(File, DefaultFileBytes());
        ASSERT_EQ(::chown("highscor.dat", fileOwner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod("highscor.dat", row.FileMode), 0);
    }
    ASSERT_EQ(::chown(".", PlayerId(), static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(".", row.DirectoryMode), 0);

    const std::string seen = RunAsPlayer(PlayAndShutDown);
    if (seen.rfind("skip:", 0) == 0)
        GTEST_SKIP() << seen.substr(5);
    EXPECT_EQ(seen, row.Expected);

    ASSERT_EQ(::chmod(".", 0700), 0);
    switch (row.After) {
    case TFileAfter::Absent:
        EXPECT_FALSE(fs::exists(File));
        break;
    case TFileAfter::Unchanged:
        EXPECT_EQ(ReadFileBytes(File).toHex(), DefaultFileBytes().toHex());
        break;
    case TFileAfter::Saved: {
        SetTablesFromFileBytes(DefaultFileBytes());
        InsertHighScore(7, 1000, QStringLiteral("Ann"));
        EXPECT_EQ(ReadFileBytes(File).toHex(), FileBytesOfTables().toHex());
        struct stat status;
        ASSERT_EQ(::stat("highscor.dat", &status), 0);
        EXPECT_EQ(status.st_uid, fileOwner);
        EXPECT_EQ(status.st_mode & 07777, row.FileMode);
        break;
    }
    }
    EXPECT_EQ(DirectoryListing().size(), row.After == TFileAfter::Absent ? 0u : 1u)
        << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Files, HighScorePermissions, ::testing::Values(
    TPermissionCase {"UnwritableDirectoryAtFirstRun", 0555, false, 0, TOwner::Player,
        "load=File access denied|tables=empty|save=ok", TFileAfter::Absent},
    TPermissionCase {"UnreadableFile", 0755, true, 0200, TOwner::Player,
        "load=File access denied|tables=empty|save=File access denied", TFileAfter::Unchanged},
    TPermissionCase {"ReadOnlyFile", 0755, true, 0444, TOwner::Player,
        "load=ok|tables=defaults|save=File access denied", TFileAfter::Unchanged},
    TPermissionCase {"FileOfAnotherUser", 0755, true, 0644, TOwner::Other,
        "load=ok|tables=defaults|save=File access denied", TFileAfter::Unchanged},
    TPermissionCase {"UnwritableDirectoryRewritesInPlace", 0555, true, 0640, TOwner::Player,
        "load=ok|tables=defaults|save=ok", TFileAfter::Saved},
    TPermissionCase {"SharedFileOfAnotherUserKeepsItsOwner", 0755, true, 0666, TOwner::Other,
        "load=ok|tables=defaults|save=ok", TFileAfter::Saved}),
    [](const auto &info) { return info.param.Situation; });

} // namespace
