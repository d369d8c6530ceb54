/*
 * Checks that ReplaceFile puts new contents in place whole or not at all, and keeps the file's
 * owner, permission bits and symbolic link. The tests work on relative names in the current
 * directory and go from single replacements through tables of permissions and leftover files to
 * child processes that are killed or save side by side. The permission table for players runs the
 * replacement through RunAsPlayer, which brings the outcome back as text. The crash and
 * side-by-side tests fork for themselves and judge by how the children ended and by what is on
 * disk.
 */
#include "toolkit/posix/ReplaceFile.h"
#include "scores/HighScoreFile.h"
#include "tests/scores/PosixTestSupport.h"
#include "toolkit/EInOutError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The two contents differ in length and in every byte, 1120 times 'o' against 700 times 'n', so a
// truncated or mixed file equals neither of them.
const TBytes OldBytes = TBytes(1120, 'o');
const TBytes NewBytes = TBytes(700, 'n');

void Replace(const char *path, const TBytes &bytes)
{
    // Names no way of making the new file; the parametrized tests further down that compare the
    // ways call ReplaceFile directly.
    ReplaceFile(path, {reinterpret_cast<const uint8_t *>(bytes.data()), static_cast<size_t>(bytes.size())});
}

// Gives the result as text, so that it can be compared here and can also cross the pipe from
// RunAsPlayer's child, where an exception could not.
std::string ReplaceOutcome(const char *path, const TBytes &bytes)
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
    // The directory iterator promises no order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

using ReplaceFileTest = TScratchDirectoryTest;

TEST_F(ReplaceFileTest, PutsANewFileInPlaceAndAnOpenReaderKeepsTheOld)
{
    WriteFileBytes("scores", OldBytes);
    struct stat before;
    ASSERT_EQ(::stat("scores", &before), 0);
    // This descriptor stays bound to the old file. It also keeps that file's inode in use during
    // the replacement, so the new file cannot be given the same number and the comparison of
    // st_ino below is reliable.
    const int reader = ::open("scores", O_RDONLY);
    ASSERT_GE(reader, 0);

    Replace("scores", NewBytes);

    char first[4];
    // Had the file been rewritten in place, the reader would find "nnnn" at offset 0.
    EXPECT_EQ(::pread(reader, first, sizeof first, 0), 4);
    ::close(reader);
    EXPECT_EQ(TBytes(first, 4), "oooo");
    EXPECT_EQ(ReadFileBytes("scores"), NewBytes);
    struct stat after;
    ASSERT_EQ(::stat("scores", &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {"scores"}) << "a temporary file was left behind";
}

TEST_F(ReplaceFileTest, KeepsThePermissionBits)
{
    WriteFileBytes("scores", OldBytes);
    // 0604 is a mode that a new file does not get under the usual umask 022, which turns 0666 into
    // 0644, so the bits must have been carried over on purpose.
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

    // Renaming a new file over the link itself would leave a regular file here and the old bytes
    // in shared/scores.bin.
    ASSERT_TRUE(fs::is_symlink("scores"));
    EXPECT_EQ(fs::read_symlink("scores"), "shared/scores.bin");
    EXPECT_EQ(ReadFileBytes("shared/scores.bin"), NewBytes);
    EXPECT_EQ(fs::status("shared/scores.bin").permissions(), fs::perms(0640));
    // The target's own directory is listed too, since a temporary file made beside the target
    // would be left there.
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
        Replace("scores", TBytes(4096, 'n'));
        FAIL() << "a replacement on a full disk reported success";
    } catch (const EInOutError &error) {
        EXPECT_STREQ(error.what(), "Disk full");
        EXPECT_EQ(error.ErrorCode(), EInOutError::DiskFull);
    }
    // A failed replacement must cost nothing: the old 1120 bytes are whole, and beside them lies
    // only the file that filled the disk, not a partly written new one.
    EXPECT_EQ(ReadFileBytes("scores"), OldBytes);
    EXPECT_EQ(DirectoryListing(), (std::vector<std::string> {"filler", "scores"}));
}

enum class TOwner { Player, Root };

// One row sets the modes and the owner, then names the text ReplaceOutcome must give. Replaced
// tells which contents must be found afterwards: true for NewBytes, false for OldBytes.
struct TReplacePermissionCase {
    std::string Situation;
    mode_t DirectoryMode;
    mode_t FileMode;
    TOwner FileOwner;
    std::string Expected;
    bool Replaced;

    friend void PrintTo(const TReplacePermissionCase &row, std::ostream *out) { *out << row.Situation; }
};

class ReplaceFilePermissions : public TScratchDirectoryTest,
                               public ::testing::WithParamInterface<TReplacePermissionCase> {};

TEST_P(ReplaceFilePermissions, AsAnUnprivilegedPlayer)
{
    const TReplacePermissionCase &row = GetParam();
    const uid_t fileOwner = row.FileOwner == TOwner::Player ? PlayerId() : 0;
    // When the test runs as root and cannot become nobody, PlayerId is 0 as well, and the file
    // would belong to the player after all.
    if (row.FileOwner == TOwner::Root && fileOwner == PlayerId())
        GTEST_SKIP() << "the player is root here: no other user to own the file";
    WriteFileBytes("scores", OldBytes);
    // A group of -1 leaves the group alone. An ordinary user may "give" the file to himself, so
    // the rows with TOwner::Player still run for him, while those with TOwner::Root are skipped
    // here.
    if (::chown("scores", fileOwner, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "cannot give the file to user " << fileOwner << ": " << std::strerror(errno);
    ASSERT_EQ(::chmod("scores", row.FileMode), 0);
    ASSERT_EQ(::chown(".", PlayerId(), static_cast<gid_t>(-1)), 0);
    // The directory is closed last, because with 0555 an ordinary user could no longer create the
    // file in it. The player owns the directory, but owning it does not help while the write bit
    // is missing.
    ASSERT_EQ(::chmod(".", row.DirectoryMode), 0);

    // The child inherits the current directory, so the relative name leads to the file prepared
    // above.
    const std::string seen = RunAsPlayer([] { return ReplaceOutcome("scores", NewBytes); });
    if (seen.rfind("skip:", 0) == 0)
        GTEST_SKIP() << seen.substr(5);
    EXPECT_EQ(seen, row.Expected);

    // Opened again before anything else is checked: an ordinary user could not remove the files
    // from a directory with mode 0555.
    ASSERT_EQ(::chmod(".", 0700), 0);
    EXPECT_EQ(ReadFileBytes("scores"), row.Replaced ? NewBytes : OldBytes);
    struct stat status;
    ASSERT_EQ(::stat("scores", &status), 0);
    // A new file made by the player would belong to the player. In the row SharedFileOfAnotherUser
    // the owner must still be 0, which shows that the old file itself was written.
    EXPECT_EQ(status.st_uid, fileOwner);
    EXPECT_EQ(status.st_mode & 07777, row.FileMode);
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {"scores"}) << "a temporary file was left behind";
}

// In the row ReadOnlyFile the player may write the directory, so the system would allow a rename
// over the 0444 file; the refusal has to come from the file's own bits. In FileOfAnotherUser 0644
// gives others no write bit, so the player is refused there as well.
INSTANTIATE_TEST_SUITE_P(Files, ReplaceFilePermissions,
    ::testing::Values(TReplacePermissionCase {"ReadOnlyFile", 0755, 0444, TOwner::Player, "File access denied", false},
        TReplacePermissionCase {"FileOfAnotherUser", 0755, 0644, TOwner::Root, "File access denied", false},
        // The directory takes no temporary file: the file is rewritten in place.
        TReplacePermissionCase {"UnwritableDirectory", 0555, 0640, TOwner::Player, "ok", true},
        // A new file could not be given to its owner: rewritten in place.
        TReplacePermissionCase {"SharedFileOfAnotherUser", 0755, 0666, TOwner::Root, "ok", true}),
    [](const auto &info) { return info.param.Situation; });

// Root passes every permission check; a file without any write bit is kept
// as it is all the same.
struct TRootCase {
    std::string Situation;
    mode_t FileMode;
    uid_t FileOwner;
    std::string Expected;
    bool Replaced;

    friend void PrintTo(const TRootCase &row, std::ostream *out) { *out << row.Situation; }
};

class ReplaceFileAsRoot : public TScratchDirectoryTest, public ::testing::WithParamInterface<TRootCase> {};

TEST_P(ReplaceFileAsRoot, HonoursAFileWithoutWriteBits)
{
    // Asks what the process can do, not who it is: root without the power to override permission
    // bits is skipped too. The replacement below then runs in this process, without a child.
    if (!PassesPermissionChecks())
        GTEST_SKIP() << "needs root's powers, which pass every permission check";
    const TRootCase &row = GetParam();
    WriteFileBytes("scores", OldBytes);
    if (::chown("scores", row.FileOwner, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "cannot give the file to user " << row.FileOwner << ": " << std::strerror(errno);
    ASSERT_EQ(::chmod("scores", row.FileMode), 0);

    EXPECT_EQ(ReplaceOutcome("scores", NewBytes), row.Expected);

    EXPECT_EQ(ReadFileBytes("scores"), row.Replaced ? NewBytes : OldBytes);
    struct stat status;
    ASSERT_EQ(::stat("scores", &status), 0);
    EXPECT_EQ(status.st_uid, row.FileOwner);
    EXPECT_EQ(status.st_mode & 07777, row.FileMode);
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {"scores"});
}

// The system itself would let this process write the files with 0444 and 0000, so "File access
// denied" can only come from a look at the mode. In the last row 0644 has the owner's write bit,
// and the file must still belong to 65534 after root has replaced it.
INSTANTIATE_TEST_SUITE_P(Files, ReplaceFileAsRoot,
    ::testing::Values(TRootCase {"ReadOnlyFileOfRoot", 0444, 0, "File access denied", false},
        TRootCase {"ReadOnlyFileOfAnotherUser", 0444, 65534, "File access denied", false},
        TRootCase {"NoBitsAtAll", 0000, 65534, "File access denied", false},
        // Writable by its owner: root writes it for the player and keeps the owner.
        TRootCase {"FileOfAnotherUser", 0644, 65534, "ok", true}),
    [](const auto &info) { return info.param.Situation; });

// Files beside the target that look like replacement files: what a crashed
// save left goes, what a running save may still own stays.
enum class THolder { Nobody, ARunningSave };

// One row describes a file beside the target: its name, whether a lock is held on it, and its age.
// Removed says whether replacing "scores" must delete it.
struct TStrayCase {
    std::string Situation;
    std::string Name;
    THolder Holder;
    // Seconds since the file was last written.
    int Age;
    bool Removed;

    friend void PrintTo(const TStrayCase &row, std::ostream *out) { *out << row.Situation; }
};

class ReplaceFileStrays : public TScratchDirectoryTest, public ::testing::WithParamInterface<TStrayCase> {};

TEST_P(ReplaceFileStrays, GoOnlyWhenNoRunningSaveCanOwnThem)
{
    const TStrayCase &row = GetParam();
    WriteFileBytes("scores", OldBytes);
    // Holds 100 of the 700 bytes, like a file whose writing was cut short.
    WriteFileBytes(row.Name, NewBytes.Left(100));
    // Sets both the access and the modification time. An age of 7200 puts them two hours back.
    const timespec written[2] = {{std::time(nullptr) - row.Age, 0}, {std::time(nullptr) - row.Age, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, row.Name.c_str(), written, 0), 0);
    // A save holds its file locked through its own descriptor.
    const int held = ::open(row.Name.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file description, so it stands against another open of the
    // same file even within this process. It must last through the replacement, so the descriptor
    // is closed only afterwards. In the rows with THolder::Nobody the file is open but unlocked,
    // and that alone must not save it.
    if (row.Holder == THolder::ARunningSave) {
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
    }

    Replace("scores", NewBytes);

    ::close(held);
    EXPECT_EQ(ReadFileBytes("scores"), NewBytes);
    std::vector<std::string> expected {"scores"};
    if (!row.Removed)
        expected.push_back(row.Name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(DirectoryListing(), expected);
}

// The first row gives the full pattern: a dot, the target's name, a dot, six characters and
// ".new". The lock decides, not the age: unlocked and 0 seconds old goes, locked and 7200 seconds
// old stays. The later rows each miss the pattern in one place, for example "Ab3xZ" with five
// characters, and stay although nobody holds them.
INSTANTIATE_TEST_SUITE_P(Files, ReplaceFileStrays,
    ::testing::Values(TStrayCase {"LeftByACrashedSave", ".scores.Ab3xZ9.new", THolder::Nobody, 0, true},
        TStrayCase {"OfASaveRunningNow", ".scores.Ab3xZ9.new", THolder::ARunningSave, 0, false},
        TStrayCase {"OfALongRunningSave", ".scores.Ab3xZ9.new", THolder::ARunningSave, 7200, false},
        // No released version writes such a name: whatever it is, it stays.
        TStrayCase {"OfAnOlderVersionLongAgo", ".scores.Ab3xZ9", THolder::Nobody, 7200, false},
        TStrayCase {"OfAnOlderVersionJustWritten", ".scores.Ab3xZ9", THolder::Nobody, 60, false},
        TStrayCase {"OfAnotherFile", ".other.Ab3xZ9.new", THolder::Nobody, 7200, false},
        TStrayCase {"ShorterName", ".scores.Ab3xZ.new", THolder::Nobody, 7200, false},
        TStrayCase {"OtherSuffix", ".scores.Ab3xZ9.bak", THolder::Nobody, 7200, false},
        TStrayCase {"NotHidden", "scores.Ab3xZ9", THolder::Nobody, 7200, false}),
    [](const auto &info) { return info.param.Situation; });

TEST_F(ReplaceFileTest, AStrayWithASecondNameStays)
{
    WriteFileBytes("scores", OldBytes);
    WriteFileBytes("backup", OldBytes);
    // The name fits the pattern and no lock is held, so only the second name, "backup", can save
    // the file: it may be somebody's data and not a leftover.
    ASSERT_EQ(::link("backup", ".scores.Ab3xZ9.new"), 0);

    Replace("scores", NewBytes);

    EXPECT_EQ(DirectoryListing(), (std::vector<std::string> {".scores.Ab3xZ9.new", "backup", "scores"}));
}

// A first start killed between linking its default file into place and
// removing the name it was written under leaves that name as a second name
// of the file itself: the next save removes it.
TEST_F(ReplaceFileTest, TheNameAKilledFirstStartLeftGoesAtTheNextSave)
{
    WriteFileBytes(".highscor.dat.Ab3xZ9.new", DefaultFileBytes());
    // The file has two names here as well, but the other one is the target itself. This is the
    // case in which a second name must not protect the stray.
    ASSERT_EQ(::link(".highscor.dat.Ab3xZ9.new", "highscor.dat"), 0);
    ASSERT_EQ(LoadOutcome(), "ok");
    InsertHighScore(7, 45, "Ann");

    EXPECT_EQ(SaveOutcome(), "ok");

    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {"highscor.dat"});
    EXPECT_EQ(ReadFileBytes("highscor.dat").Hex(), FileBytesOfTables().Hex());
}

TEST_F(ReplaceFileTest, AStrayThatIsALinkStays)
{
    WriteFileBytes("scores", OldBytes);
    WriteFileBytes("elsewhere", OldBytes);
    // The name fits, but it is a symbolic link, which a save does not leave behind. Neither the
    // link may go nor the file it points to change.
    fs::create_symlink("elsewhere", ".scores.Ab3xZ9.new");

    Replace("scores", NewBytes);

    EXPECT_EQ(DirectoryListing(), (std::vector<std::string> {".scores.Ab3xZ9.new", "elsewhere", "scores"}));
    EXPECT_EQ(ReadFileBytes("elsewhere"), OldBytes);
}

// Becomes the end of the test's name, where GoogleTest accepts no spaces or punctuation and wants
// each name once.
std::string WayName(TNewFileWay way) { return way == TNewFileWay::UnnamedWherePossible ? "UnnamedFile" : "NamedFile"; }

// Everything in the directory but the target. A missing target does not show here, so the callers
// read the file as well.
std::vector<std::string> Strays()
{
    std::vector<std::string> names = DirectoryListing();
    std::erase(names, "scores");
    return names;
}

// A child that replaces the file with one contents and then the other, for
// ever, and writes a byte to done after each replacement: the parent sees
// how far it got.
pid_t StartReplacing(TNewFileWay way, int done)
{
    // The parent gets the child's id, or -1 when fork failed, which the caller has to check. The
    // child never returns from this function, so it cannot run on into the rest of the test.
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    // Starts with NewBytes and then alternates, so the file keeps changing and a kill can fall
    // before or after either change.
    for (bool odd = false;; odd = !odd) {
        // A failed replacement ends the child with status 1. The parent tells that from its own
        // SIGKILL by WIFSIGNALED.
        try {
            ReplaceFile("scores",
                {reinterpret_cast<const uint8_t *>((odd ? OldBytes : NewBytes).data()),
                    static_cast<size_t>((odd ? OldBytes : NewBytes).size())},
                way);
        } catch (...) {
            ::_exit(1);
        }
        (void)!::write(done, "d", 1);
    }
}

class ReplaceFileCrash : public TScratchDirectoryTest, public ::testing::WithParamInterface<TNewFileWay> {};

// A child replaces the file over and over and is killed at a random moment;
// whatever the moment, the file holds one of the two contents, and no file
// is left behind that the next replacement does not remove.
//
// The moments follow the child's own progress: the kill comes after 0 to 3
// replacements that the child reported done, at a random point within the
// time one replacement takes on this machine. So the kills spread over every
// step of a replacement however fast or loaded the machine is.
TEST_P(ReplaceFileCrash, KilledAtAnyMomentLeavesTheOldOrTheNewContentsAndNoStray)
{
    WriteFileBytes("scores", OldBytes);
    using TClock = std::chrono::steady_clock;
    const TClock::time_point calibration = TClock::now();
    constexpr int Rounds = 20;
    for (int round = 0; round < Rounds; ++round)
        ReplaceFile("scores",
            {reinterpret_cast<const uint8_t *>(OldBytes.data()), static_cast<size_t>(OldBytes.size())}, GetParam());
    // The average over 20 rounds in whole microseconds: 4000 us in all give 200 us for one.
    const auto oneReplacement
        = std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - calibration) / Rounds;

    // The fixed seed draws the same numbers in each run with the same library; where a kill lands
    // still depends on the machine's timing.
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> doneBefore(0, 3);
    // Up to one and a half replacements: with 200 us for one the delay is 0 to 300 us, so it can
    // reach past the end of the step that was under way. The lower limit of 1 keeps a usable range
    // when the average rounds down to 0.
    std::uniform_int_distribution<long> delayMicroseconds(0, std::max<long>(1, 3 * oneReplacement.count() / 2));
    int sawOld = 0;
    int sawNew = 0;
    int leftAStray = 0;
    constexpr int Kills = 500;
    for (int kill = 0; kill < Kills; ++kill) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = StartReplacing(GetParam(), done[1]);
        ASSERT_GE(child, 0);
        ::close(done[1]);
        const int waitFor = doneBefore(generator);
        int reported = 0;
        pollfd report {done[0], POLLIN, 0};
        char byte;
        // Waits for each byte separately, up to AnswerLimit. If the child has ended, read returns
        // 0 and the loop stops early; that works only because the parent has closed its own
        // writing end above.
        while (
            reported < waitFor && ::poll(&report, 1, Milliseconds(AnswerLimit)) == 1 && ::read(done[0], &byte, 1) == 1)
            ++reported;
        // A child that fell short is killed without delay, and the assertions below say what
        // happened.
        if (reported == waitFor)
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(generator)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Only after this wait is the child surely gone and the file at rest. Killing and reaping
        // come before the checks, so a failed check leaves no child that goes on replacing.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(done[0]);
        // Checked before the count: a child that stopped by itself has usually reported too little
        // as well, and this message names the real cause.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the replacing child stopped by itself at kill " << kill;
        ASSERT_EQ(reported, waitFor) << "the replacing child did not report replacement " << reported + 1 << " within "
                                     << AnswerLimit.count() << " s at kill " << kill;

        const TBytes now = ReadFileBytes("scores");
        ASSERT_TRUE(now == OldBytes || now == NewBytes)
            << "kill " << kill << " left " << now.size() << " bytes that are neither contents";
        (now == OldBytes ? sawOld : sawNew) += 1;
        // The next child's first replacement removes what the last one left.
        const std::vector<std::string> strays = Strays();
        // A child killed early may leave the previous stray where it was, and one killed later may
        // leave its own. Two at once would mean that a new name was made before the old stray was
        // removed.
        ASSERT_LE(strays.size(), 1u) << "strays pile up at kill " << kill;
        leftAStray += !strays.empty();
    }
    // Both outcomes occur, so the kills did land between and inside replacements.
    EXPECT_GT(sawOld, 0);
    // If one of the two contents never appeared in 500 kills, the moments were not spread and the
    // run would prove little.
    EXPECT_GT(sawNew, 0);
    std::printf("%d kills, one replacement %lld us: %d saw the old contents, %d the new, %d left a stray "
                "that the next replacement removed\n",
        Kills, static_cast<long long>(oneReplacement.count()), sawOld, sawNew, leftAStray);

    // The last kill may have left a stray that no later child removed, so one undisturbed
    // replacement has to clear it.
    Replace("scores", NewBytes);
    EXPECT_EQ(Strays(), std::vector<std::string> {}) << "after the run";
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplaceFileCrash,
    ::testing::Values(TNewFileWay::UnnamedWherePossible, TNewFileWay::NamedFromTheStart),
    [](const auto &info) { return WayName(info.param); });

class ReplaceFileTogether : public TScratchDirectoryTest, public ::testing::WithParamInterface<TNewFileWay> {};

// Two copies of the game in one directory, saving at the same time: neither
// takes the other's file for a stray, so every save succeeds.
TEST_P(ReplaceFileTogether, TwoCopiesSavingAtOnceBothSucceed)
{
    WriteFileBytes("scores", OldBytes);
    pid_t copies[2];
    for (int copy = 0; copy < 2; ++copy) {
        copies[copy] = ::fork();
        ASSERT_GE(copies[copy], 0);
        // The child leaves through _exit in every case, so it runs neither the checks below nor
        // the fixture's cleanup, which belong to the parent.
        if (copies[copy] == 0) {
            // Each copy writes the same contents all the time, so whichever save comes last, the
            // file must equal one of the two.
            const TBytes &mine = copy == 0 ? OldBytes : NewBytes;
            for (int save = 0; save < 300; ++save) {
                try {
                    // An exception becomes exit status 1, since a failure recorded by GoogleTest
                    // in the child would not reach the parent.
                    ReplaceFile("scores",
                        {reinterpret_cast<const uint8_t *>(mine.data()), static_cast<size_t>(mine.size())}, GetParam());
                } catch (...) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
    }
    // Both copies are reaped before the directory is looked at; until then a new file of a running
    // save could be taken for a stray.
    for (pid_t copy : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    const TBytes now = ReadFileBytes("scores");
    EXPECT_TRUE(now == OldBytes || now == NewBytes);
    // After 300 saves by each copy nothing may be left over, although each had to spare the files
    // the other was still writing.
    EXPECT_EQ(Strays(), std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplaceFileTogether,
    ::testing::Values(TNewFileWay::UnnamedWherePossible, TNewFileWay::NamedFromTheStart),
    [](const auto &info) { return WayName(info.param); });

} // namespace
