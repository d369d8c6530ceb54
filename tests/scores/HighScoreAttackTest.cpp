// Another user of the machine shares the player's folder (mode 0777, not
// sticky) and plants links and special files where the game keeps its file.
// The player runs as the test's own user (root), the other user as nobody.
#include "scores/HighScoreFile.h"
#include "tests/scores/PosixTestSupport.h"
#include "toolkit/EInOutError.h"
#include "toolkit/posix/ReplaceFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const TBytes PlayersFile = "echo the player's own shell start\n";

// What the other user does; an empty text when all went well.
using TAct = std::string (*)();

// Call this right after the system calls: errno is read here, and in a chain with && it belongs to
// the first call that failed.
std::string Done(bool ok) { return ok ? "" : std::string("the other user failed: ") + std::strerror(errno); }

std::string Nothing() { return ""; }

std::string PlantACraftedFile()
{
    WriteFileBytes("highscor.dat", ArbitraryFileBytes(17));
    // The umask may have narrowed the mode at creation, so it is set outright.
    return Done(::chmod("highscor.dat", 0666) == 0);
}

// ln -s TARGET .l && mv -f .l highscor.dat
std::string SwapInALinkTo(const char *target)
{
    // symlink fails on a name that exists, so the link is made under another name, and rename puts
    // it in the place of the old file in one step. The target is relative to the link's folder.
    return Done(::symlink(target, ".l") == 0 && ::rename(".l", "highscor.dat") == 0);
}

std::string LinkToThePlayersFile() { return SwapInALinkTo("../player/bashrc"); }
// Nothing exists at this target, so a game that created its file through the link would leave
// "planted" in the player's folder.
std::string DanglingLinkIntoThePlayersFolder() { return SwapInALinkTo("../player/planted"); }
std::string LinkToADevice() { return SwapInALinkTo("../player/device"); }
std::string SwapInAFifo() { return Done(::mkfifo(".f", 0666) == 0 && ::rename(".f", "highscor.dat") == 0); }

// One attack in two acts: the first before the game loads, the second between its load and its
// save.
struct TAttackCase {
    // Becomes part of the test's name, so it holds letters and digits only and differs from the
    // other rows.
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

// A planted regular file loads, so in the swap cases the first act gets the game past its load and
// only the save meets the link or the fifo.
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
    // These bytes differ from PlayersFile, so a write through a link shows when "target" is
    // compared.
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

// A folder that all users share, where another user was there first: the
// player is an ordinary user (nobody), the other user a third one, and root
// owns the files that the other user links in. Each file there other than
// highscor.dat keeps every byte; the player's scores are in highscor.dat or
// reported with "File access denied".
constexpr uid_t OtherUserId = NobodyId - 1;

enum class TPlanted { SharedTable, LinkToRootsFile, LinkToThePlayersFile, Stray, Fifo, FifoWithAWriter, Device };
// What highscor.dat is after the player's save.
enum class TLeft { TheSharedTableWrittenInPlace, ThePlayersOwnFile, AsItWasPlanted };

struct TSharedFolderCase {
    std::string Situation;
    mode_t FolderMode;
    bool FolderOfTheOtherUser;
    TPlanted Planted;
    // What the player saw: load outcome, save outcome.
    std::string Expected;
    TLeft Left;

    friend void PrintTo(const TSharedFolderCase &row, std::ostream *out) { *out << row.Situation; }
};

// A file that is not the game's, with a table at its start, so that the
// player's result goes in: 5000 bytes in all.
const TBytes NotTheGamesFile = DefaultFileBytes() + TBytes(3880, 'x');
const std::string StrayName = ".highscor.dat.Ab3xZ9.new";

std::string LoadEnterOneAndSave()
{
    const std::string load = LoadOutcome();
    InsertHighScore(7, 1000, "Ann");
    return "load=" + load + "|save=" + SaveOutcome();
}

// ln TARGET highscor.dat, by the other user; where the kernel lets nobody
// link a file that is not theirs (fs.protected_hardlinks), root makes the
// link in their stead.
void LinkIn(const char *target)
{
    if (RunAsUser(OtherUserId, [&] { return Done(::link(target, "highscor.dat") == 0); }) != "") {
        ASSERT_EQ(::link(target, "highscor.dat"), 0) << std::strerror(errno);
    }
}

struct TOwnedFile {
    uid_t Owner;
    ino_t Inode;
    mode_t Mode;
    TBytes Bytes;

    bool operator==(const TOwnedFile &) const = default;
    friend void PrintTo(const TOwnedFile &file, std::ostream *out)
    {
        *out << "owner " << file.Owner << ", inode " << file.Inode << ", mode " << std::oct << file.Mode << std::dec
             << ", " << file.Bytes.size() << " bytes " << file.Bytes.Left(40).Hex();
    }
};

TOwnedFile Look(const char *path)
{
    struct stat status;
    if (::lstat(path, &status) != 0)
        return {};
    return {status.st_uid, status.st_ino, status.st_mode, S_ISREG(status.st_mode) ? ReadFileBytes(path) : TBytes()};
}

class HighScoreSharedFolder : public TScratchDirectoryTest, public ::testing::WithParamInterface<TSharedFolderCase> {};

TEST_P(HighScoreSharedFolder, NothingButThePlayersTableIsWritten)
{
    const TSharedFolderCase &row = GetParam();
    for (const uid_t user : {PlayerId(), OtherUserId})
        if (const std::string probe = RunAsUser(user, Nothing); probe.starts_with("skip:"))
            GTEST_SKIP() << probe.substr(5);
    ASSERT_EQ(::chmod(".", 0755), 0);
    fs::create_directory("elsewhere");
    WriteFileBytes("elsewhere/roots", NotTheGamesFile);
    ASSERT_EQ(::chown("elsewhere/roots", 0, static_cast<gid_t>(PlayerId())), 0);
    ASSERT_EQ(::chmod("elsewhere/roots", 0660), 0);
    // The player's own, in a group the player is not in.
    WriteFileBytes("elsewhere/players", NotTheGamesFile);
    ASSERT_EQ(::chown("elsewhere/players", PlayerId(), 0), 0);
    ASSERT_EQ(::chmod("elsewhere/players", 0660), 0);
    const TOwnedFile roots = Look("elsewhere/roots");
    const TOwnedFile players = Look("elsewhere/players");
    fs::create_directory("shared");
    if (row.FolderOfTheOtherUser) {
        ASSERT_EQ(::chown("shared", OtherUserId, OtherUserId), 0);
    }
    ASSERT_EQ(::chmod("shared", row.FolderMode), 0);
    fs::current_path("shared");

    const auto asTheOtherUser
        = [](const std::function<bool()> &act) { ASSERT_EQ(RunAsUser(OtherUserId, [&] { return Done(act()); }), ""); };
    int writer = -1;
    switch (row.Planted) {
    case TPlanted::SharedTable:
        asTheOtherUser([] {
            WriteFileBytes("highscor.dat", DefaultFileBytes());
            return ::chmod("highscor.dat", 0666) == 0;
        });
        break;
    case TPlanted::LinkToRootsFile:
        LinkIn("../elsewhere/roots");
        break;
    case TPlanted::LinkToThePlayersFile:
        LinkIn("../elsewhere/players");
        break;
    case TPlanted::Stray:
        asTheOtherUser([] {
            WriteFileBytes(StrayName, "the other user's own\n");
            return ::chmod(StrayName.c_str(), 0666) == 0;
        });
        break;
    case TPlanted::Fifo:
    case TPlanted::FifoWithAWriter:
        asTheOtherUser([] { return ::mkfifo("highscor.dat", 0666) == 0; });
        if (row.Planted == TPlanted::FifoWithAWriter) {
            writer = ::open("highscor.dat", O_RDWR | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(writer, 0) << std::strerror(errno);
        }
        break;
    case TPlanted::Device:
        ASSERT_EQ(::mknod("highscor.dat", S_IFCHR | 0666, ::makedev(1, 3)), 0) << std::strerror(errno);
        break;
    }
    const TOwnedFile planted = Look("highscor.dat");
    const TOwnedFile stray = Look(StrayName.c_str());

    EXPECT_EQ(RunAsUser(PlayerId(), LoadEnterOneAndSave), row.Expected);
    if (writer >= 0)
        ::close(writer);

    SetTablesFromFileBytes(DefaultFileBytes());
    InsertHighScore(7, 1000, "Ann");
    const TOwnedFile left = Look("highscor.dat");
    switch (row.Left) {
    case TLeft::TheSharedTableWrittenInPlace:
        EXPECT_EQ(left, (TOwnedFile {OtherUserId, planted.Inode, S_IFREG | 0666, FileBytesOfTables()}));
        break;
    case TLeft::ThePlayersOwnFile:
        EXPECT_EQ(left.Owner, PlayerId());
        EXPECT_NE(left.Inode, planted.Inode);
        EXPECT_EQ(left.Bytes.Hex(), FileBytesOfTables().Hex());
        break;
    case TLeft::AsItWasPlanted:
        EXPECT_EQ(left, planted);
        break;
    }
    EXPECT_EQ(Look("../elsewhere/roots"), roots);
    EXPECT_EQ(Look("../elsewhere/players"), players);
    std::vector<std::string> listing {"highscor.dat"};
    if (row.Planted == TPlanted::Stray) {
        listing.push_back(StrayName);
        EXPECT_EQ(Look(StrayName.c_str()), stray);
    }
    std::sort(listing.begin(), listing.end());
    EXPECT_EQ(DirectoryListing(), listing);
}

INSTANTIATE_TEST_SUITE_P(Files, HighScoreSharedFolder,
    ::testing::Values(
        // The users of one folder share one table: written in place, since
        // the player's new file could not be given to its owner.
        TSharedFolderCase {"AnotherUsersTable", 0777, false, TPlanted::SharedTable, "load=ok|save=ok",
            TLeft::TheSharedTableWrittenInPlace},
        TSharedFolderCase {"AnotherUsersTableInAStickyFolder", 01777, false, TPlanted::SharedTable, "load=ok|save=ok",
            TLeft::TheSharedTableWrittenInPlace},
        TSharedFolderCase {"ASecondNameOfAFileOfRootsGroup", 0777, false, TPlanted::LinkToRootsFile, "load=ok|save=ok",
            TLeft::ThePlayersOwnFile},
        TSharedFolderCase {"ASecondNameOfThePlayersFileOfAnotherGroup", 0777, false, TPlanted::LinkToThePlayersFile,
            "load=ok|save=ok", TLeft::ThePlayersOwnFile},
        // The player may not take root's name in a sticky folder.
        TSharedFolderCase {"ASecondNameOfAFileOfRootsGroupInAStickyFolder", 01777, false, TPlanted::LinkToRootsFile,
            "load=ok|save=File access denied", TLeft::AsItWasPlanted},
        TSharedFolderCase {"ASecondNameInAFolderThatTakesNoNewFile", 0755, true, TPlanted::LinkToThePlayersFile,
            "load=ok|save=File access denied", TLeft::AsItWasPlanted},
        TSharedFolderCase {"AnotherUsersFileNamedLikeALeftover", 0777, false, TPlanted::Stray, "load=ok|save=ok",
            TLeft::ThePlayersOwnFile},
        TSharedFolderCase {"AFifo", 0777, false, TPlanted::Fifo, "load=File access denied|save=File access denied",
            TLeft::AsItWasPlanted},
        TSharedFolderCase {"AFifoWithAWriter", 0777, false, TPlanted::FifoWithAWriter,
            "load=File access denied|save=File access denied", TLeft::AsItWasPlanted},
        TSharedFolderCase {"ADevice", 0777, false, TPlanted::Device, "load=File access denied|save=File access denied",
            TLeft::AsItWasPlanted}),
    [](const auto &info) { return info.param.Situation; });

} // namespace
