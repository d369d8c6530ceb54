#include "scores/EInOutError.h"
#include "scores/ReplaceFile.h"
#include "tests/scores/ScoresTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const QByteArray OldBytes = QByteArray(1120, 'o');
const QByteArray NewBytes = QByteArray(700, 'n');

void Replace(const char *path, const QByteArray &bytes)
{
    ReplaceFile(path, {reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size())});
}

std::string ReplaceOutcome(const char *path, const QByteArray &bytes)
{
    try {
        Replace(path, bytes);
        return "ok";
    } catch (const EInOutError &error) {
        return error.what();
    }
}

std::vector<std::string> Listing(const fs::path &directory)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using ReplaceFileTest = TScratchDirectoryTest;

TEST_F(ReplaceFileTest, PutsANewFileInPlaceAndAnOpenReaderKeepsTheOld)
{
    WriteFileBytes("scores", OldBytes);
    struct stat before;
    ASSERT_EQ(::stat("scores", &before), 0);
    const int reader = ::open("scores", O_RDONLY);
    ASSERT_GE(reader, 0);

    Replace("scores", NewBytes);

    char first[4];
    EXPECT_EQ(::pread(reader, first, sizeof first, 0), 4);
    ::close(reader);
    EXPECT_EQ(QByteArray(first, 4), "oooo");
    EXPECT_EQ(ReadFileBytes("scores"), NewBytes);
    struct stat after;
    ASSERT_EQ(::stat("scores", &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {"scores"}) << "a temporary file was left behind";
}

TEST_F(ReplaceFileTest, KeepsThePermissionBits)
{
    WriteFileBytes("scores", OldBytes);
    fs::permissions("scores", fs::perms(0604));

    Replace("scores", NewBytes);

    EXPECT_EQ(fs::status("scores").permissions(), fs::perms(0604));
}

TEST_F(ReplaceFileTest, KeepsALinkAndWritesItsTarget)
{
    fs::create_directory("shared");
    WriteFileBytes("shared/scores.bin", OldBytes);
    fs::permissions("shared/scores.bin", fs::perms(0640));
    fs::create_symlink("shared/scores.bin", "scores");

    Replace("scores", NewBytes);

    ASSERT_TRUE(fs::is_symlink("scores"));
    EXPECT_EQ(fs::read_symlink("scores"), "shared/scores.bin");
    EXPECT_EQ(ReadFileBytes("shared/scores.bin"), NewBytes);
    EXPECT_EQ(fs::status("shared/scores.bin").permissions(), fs::perms(0640));
    EXPECT_EQ(Listing("shared"), std::vector<std::string> {"scores.bin"});
}

TEST_F(ReplaceFileTest, AMissingFileIsNotCreated)
{
    EXPECT_EQ(ReplaceOutcome("scores", NewBytes), "File not found");
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {});
}

using ReplaceFileOnAFullDisk = TTinyDiskTest;

TEST_F(ReplaceFileOnAFullDisk, FailsAndLeavesTheOldFileWhole)
{
    WriteFileBytes("scores", OldBytes);
    FillDisk();

    try {
        Replace("scores", QByteArray(4096, 'n'));
        FAIL() << "a replacement on a full disk reported success";
    } catch (const EInOutError &error) {
        EXPECT_STREQ(error.what(), "Disk full");
        EXPECT_EQ(error.ErrorCode(), EInOutError::DiskFull);
    }
    EXPECT_EQ(ReadFileBytes("scores"), OldBytes);
    EXPECT_EQ(DirectoryListing(), (std::vector<std::string> {"filler", "scores"}));
}

enum class TOwner { Player, Root };

struct TPermissionCase {
    std::string Situation;
    mode_t DirectoryMode;
    mode_t FileMode;
    TOwner FileOwner;
    std::string Expected;
    bool Replaced;

    friend void PrintTo(const TPermissionCase &row, std::ostream *out) { *out << row.Situation; }
};

class ReplaceFilePermissions : public TScratchDirectoryTest,
                               public ::testing::WithParamInterface<TPermissionCase> {};

TEST_P(ReplaceFilePermissions, AsAnUnprivilegedPlayer)
{
    const TPermissionCase &row = GetParam();
    if (::geteuid() != 0 && row.FileOwner == TOwner::Root)
        GTEST_SKIP() << "needs root to give the file to another user";
    const uid_t fileOwner = row.FileOwner == TOwner::Player ? PlayerId() : 0;
    WriteFileBytes("scores", OldBytes);
    ASSERT_EQ(::chown("scores", fileOwner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod("scores", row.FileMode), 0);
    ASSERT_EQ(::chown(".", PlayerId(), static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(".", row.DirectoryMode), 0);

    const std::string seen = RunAsPlayer([] { return ReplaceOutcome("scores", NewBytes); });
    if (seen.rfind("skip:", 0) == 0)
        GTEST_SKIP() << seen.substr(5);
    EXPECT_EQ(seen, row.Expected);

    ASSERT_EQ(::chmod(".", 0700), 0);
    EXPECT_EQ(ReadFileBytes("scores"), row.Replaced ? NewBytes : OldBytes);
    struct stat status;
    ASSERT_EQ(::stat("scores", &status), 0);
    EXPECT_EQ(status.st_uid, fileOwner);
    EXPECT_EQ(status.st_mode & 07777, row.FileMode);
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {"scores"}) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Files, ReplaceFilePermissions, ::testing::Values(
    TPermissionCase {"ReadOnlyFile", 0755, 0444, TOwner::Player, "File access denied", false},
    TPermissionCase {"FileOfAnotherUser", 0755, 0644, TOwner::Root, "File access denied", false},
    // The directory takes no temporary file: the file is rewritten in place.
    TPermissionCase {"UnwritableDirectory", 0555, 0640, TOwner::Player, "ok", true},
    // A new file could not be given to its owner: rewritten in place.
    TPermissionCase {"SharedFileOfAnotherUser", 0755, 0666, TOwner::Root, "ok", true}),
    [](const auto &info) { return info.param.Situation; });

using ReplaceFileCrash = TScratchDirectoryTest;

// A child replaces the file with one contents and then the other, for ever,
// and is killed at a random moment; whatever the moment, the file holds one
// of the two.
TEST_F(ReplaceFileCrash, KilledAtAnyMomentLeavesTheOldOrTheNewContents)
{
    WriteFileBytes("scores", OldBytes);
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);
    int sawOld = 0;
    int sawNew = 0;
    constexpr int Kills = 500;
    for (int kill = 0; kill < Kills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            (void)!::write(ready[1], "r", 1);
            for (bool odd = false;; odd = !odd) {
                try {
                    Replace("scores", odd ? OldBytes : NewBytes);
                } catch (...) {
                    ::_exit(1);
                }
            }
        }
        ::close(ready[1]);
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(generator)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the replacing child stopped by itself at kill " << kill;

        const QByteArray now = ReadFileBytes("scores");
        ASSERT_TRUE(now == OldBytes || now == NewBytes)
            << "kill " << kill << " left " << now.size() << " bytes that are neither contents";
        (now == OldBytes ? sawOld : sawNew) += 1;
    }
    // Both outcomes occur, so the kills did land between and inside replacements.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

} // namespace
