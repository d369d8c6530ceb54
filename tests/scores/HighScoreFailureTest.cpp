#include "scores/HighScoreFile.h"
#include "tests/scores/PosixTestSupport.h"
#include "toolkit/EInOutError.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

enum class TFileAfter { Absent, Unchanged, Saved };

struct TPermissionCase {
    std::string Situation;
    mode_t DirectoryMode;
    bool FileThere;
    mode_t FileMode;
    // What the player saw: load outcome, tables, save outcome.
    std::string Expected;
    TFileAfter After;

    friend void PrintTo(const TPermissionCase &row, std::ostream *out) { *out << row.Situation; }
};

std::string PlayAndShutDown()
{
    const std::string load = LoadOutcome();
    const std::string tables = AllTablesEmpty()     ? "empty"
        : FileBytesOfTables() == DefaultFileBytes() ? "defaults"
                                                    : "other";
    InsertHighScore(7, 1000, "Ann");
    return "load=" + load + "|tables=" + tables + "|save=" + SaveOutcome();
}

class HighScorePermissions : public TScratchDirectoryTest, public ::testing::WithParamInterface<TPermissionCase> {};

// A whole run as the player: start-up, a result entered, shut-down. How the
// save replaces the file is ReplaceFile's, and tested there.
TEST_P(HighScorePermissions, ARunAsAnUnprivilegedPlayer)
{
    const TPermissionCase &row = GetParam();
    if (row.FileThere) {
        WriteFileBytes(File, DefaultFileBytes());
        ASSERT_EQ(::chown("highscor.dat", PlayerId(), static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod("highscor.dat", row.FileMode), 0);
    }
    ASSERT_EQ(::chown(".", PlayerId(), static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(".", row.DirectoryMode), 0);

    const std::string seen = RunAsPlayer(PlayAndShutDown);
    if (seen.rfind("skip:", 0) == 0)
        GTEST_SKIP() << seen.substr(5);
    EXPECT_EQ(seen, row.Expected);

    ASSERT_EQ(::chmod(".", 0700), 0);
    // Read back by the test's own user, which only root's powers let read a
    // file that the row made unreadable.
    if (row.FileThere) {
        ASSERT_EQ(::chmod("highscor.dat", 0600), 0);
    }
    switch (row.After) {
    case TFileAfter::Absent:
        EXPECT_FALSE(fs::exists(File));
        break;
    case TFileAfter::Unchanged:
        EXPECT_EQ(ReadFileBytes(File).Hex(), DefaultFileBytes().Hex());
        break;
    case TFileAfter::Saved:
        SetTablesFromFileBytes(DefaultFileBytes());
        InsertHighScore(7, 1000, "Ann");
        EXPECT_EQ(ReadFileBytes(File).Hex(), FileBytesOfTables().Hex());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HighScorePermissions,
    ::testing::Values(TPermissionCase {"UnwritableDirectoryAtFirstRun", 0555, false, 0,
                          "load=File access denied|tables=empty|save=ok", TFileAfter::Absent},
        // The entries that never reached the tables are not wiped by the save.
        TPermissionCase {"UnreadableFile", 0755, true, 0200,
            "load=File access denied|tables=empty|save=File access denied", TFileAfter::Unchanged},
        TPermissionCase {
            "ReadOnlyFile", 0755, true, 0444, "load=ok|tables=defaults|save=File access denied", TFileAfter::Unchanged},
        TPermissionCase {"WritableFile", 0755, true, 0644, "load=ok|tables=defaults|save=ok", TFileAfter::Saved}),
    [](const auto &info) { return info.param.Situation; });

using HighScoreAsRoot = TScratchDirectoryTest;

// Root passes every permission check; a player who took every write bit
// away still gets the box, and the file stays as it was.
TEST_F(HighScoreAsRoot, AReadOnlyFileOfAnotherUserIsNotRewritten)
{
    if (!PassesPermissionChecks())
        GTEST_SKIP() << "needs root's powers, which pass every permission check";
    WriteFileBytes(File, DefaultFileBytes());
    ASSERT_EQ(::chown("highscor.dat", PlayerId(), static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod("highscor.dat", 0444), 0);

    EXPECT_EQ(PlayAndShutDown(), "load=ok|tables=defaults|save=File access denied");

    EXPECT_EQ(ReadFileBytes(File).Hex(), DefaultFileBytes().Hex());
    EXPECT_EQ(fs::status(File).permissions(), fs::perms(0444));
}

} // namespace
