// Another user of the machine shares the player's folder (mode 0777, not
// sticky) and plants links and special files where the game keeps its file.
// The player runs as the test's own user (root), the other user as nobody.
#include "scores/HighScoreFile.h"
#include "tests/scores/PosixTestSupport.h"
#include "toolkit/EInOutError.h"
#include "toolkit/posix/ReplaceFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const TBytes PlayersFile = "echo the player's own shell start\n";

// What the other user does; an empty text when all went well.
using TAct = std::string (*)();

std::string Done(bool ok) { return ok ? "" : std::string("the other user failed: ") + std::strerror(errno); }

std::string Nothing() { return ""; }

std::string PlantACraftedFile()
{
    WriteFileBytes("highscor.dat", ArbitraryFileBytes(17));
    return Done(::chmod("highscor.dat", 0666) == 0);
}

// ln -s TARGET .l && mv -f .l highscor.dat
std::string SwapInALinkTo(const char *target)
{
    return Done(::symlink(target, ".l") == 0 && ::rename(".l", "highscor.dat") == 0);
}

std::string LinkToThePlayersFile() { return SwapInALinkTo("../player/bashrc"); }
std::string DanglingLinkIntoThePlayersFolder() { return SwapInALinkTo("../player/planted"); }
std::string LinkToADevice() { return SwapInALinkTo("../player/device"); }
std::string SwapInAFifo() { return Done(::mkfifo(".f", 0666) == 0 && ::rename(".f", "highscor.dat") == 0); }

struct TAttackCase {
    std::string Situation;
    TAct BeforeTheStart;
    TAct AfterTheLoad;
    // What the player saw: load outcome, save outcome.
    std::string Expected;
    // The file type that is left at highscor.dat (S_IFLNK, S_IFIFO, ...).
    mode_t LeftInPlace;

    friend void PrintTo(const TAttackCase &row, std::ostream *out) { *out << row.Situation; }
};

class HighScoreAttacks : public TScratchDirectoryTest, public ::testing::WithParamInterface<TAttackCase> {};

TEST_P(HighScoreAttacks, NothingOfThePlayersIsWrittenThrough)
{
    const TAttackCase &row = GetParam();
    if (const std::string probe = RunAsAnotherUser(Nothing); probe.starts_with("skip:"))
        GTEST_SKIP() << probe.substr(5);
    ASSERT_EQ(::chmod(".", 0755), 0);
    fs::create_directory("player");
    WriteFileBytes("player/bashrc", PlayersFile);
    if (::mknod("player/device", S_IFCHR | 0666, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device here: " << std::strerror(errno);
    ASSERT_EQ(::chmod("player", 0700), 0);
    fs::create_directory("shared");
    ASSERT_EQ(::chmod("shared", 0777), 0);
    fs::current_path("shared");

    ASSERT_EQ(RunAsAnotherUser(row.BeforeTheStart), "");
    const std::string load = LoadOutcome();
    InsertHighScore(7, 1000, "Ann");
    ASSERT_EQ(RunAsAnotherUser(row.AfterTheLoad), "");
    EXPECT_EQ("load=" + load + "|save=" + SaveOutcome(), row.Expected);

    EXPECT_EQ(ReadFileBytes("../player/bashrc"), PlayersFile);
    std::vector<std::string> playersFolder;
    for (const auto &entry : fs::directory_iterator("../player"))
        playersFolder.push_back(entry.path().filename().string());
    std::sort(playersFolder.begin(), playersFolder.end());
    EXPECT_EQ(playersFolder, (std::vector<std::string> {"bashrc", "device"}));
    struct stat device;
    ASSERT_EQ(::lstat("../player/device", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));
    struct stat left;
    ASSERT_EQ(::lstat("highscor.dat", &left), 0);
    EXPECT_EQ(left.st_mode & S_IFMT, row.LeftInPlace);
}

INSTANTIATE_TEST_SUITE_P(Files, HighScoreAttacks,
    ::testing::Values(TAttackCase {"LinkSwappedInAfterTheLoad", PlantACraftedFile, LinkToThePlayersFile,
                          "load=ok|save=File access denied", S_IFLNK},
        TAttackCase {"LinkThereAtTheStart", LinkToThePlayersFile, Nothing,
            "load=File access denied|save=File access denied", S_IFLNK},
        // No default file appears where the link points.
        TAttackCase {"DanglingLinkBeforeTheFirstStart", DanglingLinkIntoThePlayersFolder, Nothing,
            "load=File access denied|save=ok", S_IFLNK},
        TAttackCase {"LinkToADeviceSwappedInAfterTheLoad", PlantACraftedFile, LinkToADevice,
            "load=ok|save=File access denied", S_IFLNK},
        TAttackCase {
            "FifoSwappedInAfterTheLoad", PlantACraftedFile, SwapInAFifo, "load=ok|save=File access denied", S_IFIFO}),
    [](const auto &info) { return info.param.Situation; });

std::string ReplaceOutcome(const char *path)
{
    const TBytes bytes(1120, 'n');
    try {
        ReplaceFile(path, {reinterpret_cast<const uint8_t *>(bytes.data()), static_cast<size_t>(bytes.size())});
        return "ok";
    } catch (const EInOutError &error) {
        return error.what();
    }
}

// What stands in the file's place; the link cases make "target" too.
enum class TInPlace { Fifo, Device, Folder, LinkOfAnotherUser, LinkOfAnotherUserToADevice, OwnLinkToAFifo };

struct TSpecialCase {
    std::string Situation;
    TInPlace What;

    friend void PrintTo(const TSpecialCase &row, std::ostream *out) { *out << row.Situation; }
};

class ReplaceFileSpecialFiles : public TScratchDirectoryTest, public ::testing::WithParamInterface<TSpecialCase> {};

// Only a regular file is replaced; anything else is refused and left as it
// is, whoever may write it.
TEST_P(ReplaceFileSpecialFiles, AreRefusedAndLeftAlone)
{
    WriteFileBytes("target", PlayersFile);
    switch (GetParam().What) {
    case TInPlace::Fifo:
        ASSERT_EQ(::mkfifo("scores", 0666), 0);
        break;
    case TInPlace::Device:
        if (::mknod("scores", S_IFCHR | 0666, ::makedev(1, 3)) != 0)
            GTEST_SKIP() << "cannot make a device here: " << std::strerror(errno);
        break;
    case TInPlace::Folder:
        fs::create_directory("scores");
        break;
    case TInPlace::LinkOfAnotherUser:
    case TInPlace::LinkOfAnotherUserToADevice:
        if (GetParam().What == TInPlace::LinkOfAnotherUserToADevice
            && ::mknod("device", S_IFCHR | 0666, ::makedev(1, 3)) != 0)
            GTEST_SKIP() << "cannot make a device here: " << std::strerror(errno);
        ASSERT_EQ(::symlink(GetParam().What == TInPlace::LinkOfAnotherUser ? "target" : "device", "scores"), 0);
        if (::lchown("scores", NobodyId, NobodyId) != 0)
            GTEST_SKIP() << "cannot give a link to another user: " << std::strerror(errno);
        break;
    case TInPlace::OwnLinkToAFifo:
        ASSERT_EQ(::mkfifo("fifo", 0666), 0);
        ASSERT_EQ(::symlink("fifo", "scores"), 0);
        break;
    }
    struct stat before;
    ASSERT_EQ(::lstat("scores", &before), 0);
    const std::vector<std::string> listing = DirectoryListing();

    EXPECT_EQ(ReplaceOutcome("scores"), "File access denied");

    struct stat after;
    ASSERT_EQ(::lstat("scores", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadFileBytes("target"), PlayersFile);
    EXPECT_EQ(DirectoryListing(), listing);
}

INSTANTIATE_TEST_SUITE_P(Files, ReplaceFileSpecialFiles,
    ::testing::Values(TSpecialCase {"Fifo", TInPlace::Fifo}, TSpecialCase {"Device", TInPlace::Device},
        TSpecialCase {"Folder", TInPlace::Folder}, TSpecialCase {"LinkOfAnotherUser", TInPlace::LinkOfAnotherUser},
        TSpecialCase {"LinkOfAnotherUserToADevice", TInPlace::LinkOfAnotherUserToADevice},
        TSpecialCase {"OwnLinkToAFifo", TInPlace::OwnLinkToAFifo}),
    [](const auto &info) { return info.param.Situation; });

} // namespace
