/*
 * Runs the installed launcher as a separate process and checks where it starts the game and what
 * it leaves in the data directory. The game is replaced by a small script that writes its working
 * directory to a report file, so the report tells both whether the game ran and where. Each test
 * prepares the home, the environment or the tree, calls Launch, and then compares the report and
 * the exact directory listing with what it expects. A scratch directory holds everything the
 * launcher may write to.
 */
#include "tests/packaging/PackagingTestSupport.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

using namespace Packaging;

namespace {

// What the launcher records of the help it placed: the SHA-256 in hex.
QByteArray Sha256Line(const QByteArray &Bytes)
{
    // Gives 64 lower-case hex digits and a newline, 65 bytes in all. It serves both to prepare a
    // record and to check the one the launcher writes.
    return QCryptographicHash::hash(Bytes, QCryptographicHash::Sha256).toHex() + "\n";
}

// The installed launcher, with the installed game replaced by a stand-in that
// writes down the directory it was started in and starts no window.
class Launcher : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tree_.Ok()) << tree_.Log().toStdString();
        ASSERT_TRUE(scratch_.isValid());
        const QString game = tree_.Path(BinDir + "/lumaro");
        // Also proves that the game was installed. Removing it first means that the script goes
        // into a new file, which is not executable until its permissions are set below.
        ASSERT_TRUE(QFile::remove(game));
        // pwd -P gives the path with symbolic links resolved, so the tests compare it with
        // canonicalFilePath(). The quotes keep a report path with spaces in one piece.
        ASSERT_TRUE(WriteFileBytes(game, "#!/bin/sh\npwd -P > \"$LUMARO_TEST_REPORT\"\n"));
        ASSERT_TRUE(QFile::setPermissions(game, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The home itself has a space in it; the start directory shows any
        // stray file the launcher makes where it is started.
        for (const QString &dir : {Home(), StartDir()})
            ASSERT_TRUE(QDir().mkpath(dir));
    }

    // Without an argument this is the scratch directory itself.
    QString Scratch(const QString &Relative = {}) const { return scratch_.filePath(Relative); }
    QString Home() const { return Scratch("home of player"); }
    QString StartDir() const { return Scratch("start"); }
    QString DefaultDataDir() const { return Home() + "/.local/share/lumaro"; }
    // Lies outside the start and data directories, whose listings are compared exactly.
    QString Report() const { return Scratch("report"); }

    // Runs the launcher with nothing of this process's environment but PATH.
    TCommandResult Launch(const std::optional<QString> &DataHome, const std::optional<QString> &HomeValue)
    {
        QProcessEnvironment env;
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("LUMARO_TEST_REPORT", Report());
        // An optional without a value leaves the variable unset, which is a different case from
        // setting it to an empty string.
        if (HomeValue)
            env.insert("HOME", *HomeValue);
        if (DataHome)
            env.insert("XDG_DATA_HOME", *DataHome);
        return RunCommand(tree_.Path(BinDir + "/lumaro-launcher"), {}, env, StartDir());
    }
    TCommandResult Launch(const std::optional<QString> &DataHome) { return Launch(DataHome, Home()); }

    // The directory the stand-in game was started in; empty when it never ran.
    QString GameDirectory() const
    {
        // Removes just the newline that pwd adds. Trimming would also take away white space that
        // belongs to the directory's name.
        QByteArray line = ReadFileBytes(Report());
        if (line.endsWith('\n'))
            line.chop(1);
        return QString::fromUtf8(line);
    }

    // Read from the source directory, so the tests compare with the original and not with the
    // installed copy.
    QByteArray Readme() const { return ReadFileBytes(SourceDir + "/readme.txt"); }

    // The tests change this tree, replacing the game and in one case deleting the help, so it must
    // not be shared between them.
    TInstalledTree tree_;
    QTemporaryDir scratch_;
};

struct TDataHomeCase {
    const char *Name;
    std::optional<QString> DataHome; // "@" stands for the scratch directory
    QString Expected; // below the scratch directory
    friend void PrintTo(const TDataHomeCase &c, std::ostream *os) { *os << c.Name; }
};

class LauncherDataHome : public Launcher, public testing::WithParamInterface<TDataHomeCase> {};

TEST_P(LauncherDataHome, StartsTheGameInItsDataDirectoryWithTheHelp)
{
    // A copy, because the parameter is constant. "@/data" becomes the data directory below the
    // scratch directory; a value without "@", such as "data", reaches the launcher unchanged.
    std::optional<QString> dataHome = GetParam().DataHome;
    if (dataHome)
        dataHome->replace("@", Scratch());
    const QString expected = Scratch(GetParam().Expected);

    const TCommandResult r = Launch(dataHome);
    ASSERT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();
    // A normal start prints nothing.
    EXPECT_EQ(r.Output.toStdString(), "");

    EXPECT_EQ(GameDirectory(), QFileInfo(expected).canonicalFilePath());
    EXPECT_EQ(ReadFileBytes(expected + "/readme.txt"), Readme());
    // The full listing, hidden files included, so a temporary file left behind would fail. Sorting
    // by name puts the dot file first.
    EXPECT_EQ(QDir(expected).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList {".readme.txt.sha256", "readme.txt"}));
    EXPECT_EQ(ReadFileBytes(expected + "/.readme.txt.sha256"), Sha256Line(Readme()));
    EXPECT_EQ(QDir(StartDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {})
        << "nothing made where the launcher was started";
}

// Only an absolute XDG_DATA_HOME counts; anything else falls back to the home.
INSTANTIATE_TEST_SUITE_P(XdgDataHome, LauncherDataHome,
    testing::Values(TDataHomeCase {"Unset", std::nullopt, "home of player/.local/share/lumaro"},
        TDataHomeCase {"Empty", "", "home of player/.local/share/lumaro"},
        TDataHomeCase {"Absolute", "@/data", "data/lumaro"}, TDataHomeCase {"NotYetThere", "@/a/b/c", "a/b/c/lumaro"},
        TDataHomeCase {"WithSpaces", "@/my  saved games ", "my  saved games /lumaro"},
        TDataHomeCase {"LeadingDashInside", "@/-rf --help", "-rf --help/lumaro"},
        TDataHomeCase {"ShellCharacters", "@/$(touch pwned) `id` *;|&", "$(touch pwned) `id` *;|&/lumaro"},
        TDataHomeCase {"Newline", "@/two\nlines", "two\nlines/lumaro"},
        TDataHomeCase {"RelativeWithLeadingDash", "-rf", "home of player/.local/share/lumaro"},
        TDataHomeCase {"Relative", "data", "home of player/.local/share/lumaro"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(Launcher, MakesANewDataDirectoryPrivate)
{
    const TCommandResult r = Launch(std::nullopt);
    ASSERT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();
    // None of these six bits may be set, so the directory is at most 0700. Only the data directory
    // is checked, not the parents made on the way to it.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(DefaultDataDir()).permissions() & others, QFile::Permissions());
}

struct THelpCase {
    const char *Name;
    QByteArray Help; // the readme.txt in the data directory
    std::optional<QByteArray> Record; // the hash recorded beside it
    // True when both the help and its record are expected to become the current ones; otherwise
    // both must stay as they were.
    bool Renewed;
    friend void PrintTo(const THelpCase &c, std::ostream *os) { *os << c.Name; }
};

class LauncherHelp : public Launcher, public testing::WithParamInterface<THelpCase> {};

// Later starts keep the scores, and bring the help up to date with the game
// only while it is the copy an earlier start placed.
TEST_P(LauncherHelp, KeepsTheScoresAndRenewsOnlyTheHelpItPlaced)
{
    ASSERT_TRUE(QDir().mkpath(DefaultDataDir()));
    // The content has no meaning here; it only has to come back byte for byte.
    const QByteArray scores(1120, '\x5a');
    const QString help = DefaultDataDir() + "/readme.txt";
    const QString record = DefaultDataDir() + "/.readme.txt.sha256";
    ASSERT_TRUE(WriteFileBytes(DefaultDataDir() + "/highscor.dat", scores));
    ASSERT_TRUE(WriteFileBytes(help, GetParam().Help));
    if (GetParam().Record) {
        ASSERT_TRUE(WriteFileBytes(record, *GetParam().Record));
    }

    const TCommandResult r = Launch(std::nullopt);
    ASSERT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();
    EXPECT_EQ(r.Output.toStdString(), "");
    EXPECT_EQ(GameDirectory(), QFileInfo(DefaultDataDir()).canonicalFilePath());
    EXPECT_EQ(ReadFileBytes(DefaultDataDir() + "/highscor.dat"), scores);
    EXPECT_EQ(ReadFileBytes(help), GetParam().Renewed ? Readme() : GetParam().Help);
    // A missing record and an empty one look the same here; the listing at the end tells them
    // apart.
    EXPECT_EQ(ReadFileBytes(record), GetParam().Renewed ? Sha256Line(Readme()) : GetParam().Record.value_or(""));
    QStringList expected = {"highscor.dat", "readme.txt"};
    // The record must exist if it was there before or the help was renewed. In the case without a
    // record the launcher must not add one.
    if (GetParam().Renewed || GetParam().Record)
        expected.prepend(".readme.txt.sha256");
    EXPECT_EQ(QDir(DefaultDataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), expected);
}

const QByteArray OlderHelp = "the help of an older version\n";

// Only the first case has a record that matches the file, so only there is the help renewed. With
// the player's notes the recorded hash is that of another text. An unreadable or missing record
// gives no proof that the launcher placed the file, so it is kept even though its content is the
// same old help.
INSTANTIATE_TEST_SUITE_P(Updates, LauncherHelp,
    testing::Values(THelpCase {"OlderCopyItPlaced", OlderHelp, Sha256Line(OlderHelp), true},
        THelpCase {"ChangedByThePlayer", "my own notes\n", Sha256Line(OlderHelp), false},
        THelpCase {"RecordUnreadable", OlderHelp, "not a hash\n", false},
        THelpCase {"NoRecord", OlderHelp, std::nullopt, false}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(Launcher, StartsTheGameWithoutItsHelpWhenTheHelpIsMissing)
{
    // Taken from the installed tree, the place the launcher copies it from.
    ASSERT_TRUE(QFile::remove(tree_.Path(DataDir + "/lumaro/readme.txt")));
    const TCommandResult r = Launch(std::nullopt);
    ASSERT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();
    EXPECT_EQ(GameDirectory(), QFileInfo(DefaultDataDir()).canonicalFilePath());
    EXPECT_TRUE(r.Output.contains("readme.txt")) << r.Output.toStdString();
    // Neither a partial help file nor a record without its help may remain.
    EXPECT_EQ(QDir(DefaultDataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {});
}

struct TNoDataDirectoryCase {
    const char *Name;
    std::optional<QString> Home; // "@" stands for the scratch directory
    bool DataDirIsAFile;
    friend void PrintTo(const TNoDataDirectoryCase &c, std::ostream *os) { *os << c.Name; }
};

class LauncherWithoutDataDirectory : public Launcher, public testing::WithParamInterface<TNoDataDirectoryCase> {};

// Without a place for the scores the game is not started in some other place.
TEST_P(LauncherWithoutDataDirectory, ReportsAndDoesNotStartTheGame)
{
    // "@" is replaced by the player's usual home here, so the first case differs from a normal
    // start only in the file that blocks the data directory.
    std::optional<QString> home = GetParam().Home;
    if (home)
        home->replace("@", Home());
    if (GetParam().DataDirIsAFile) {
        // The parent directories exist, so what fails is making the last one, where a plain file
        // already has the name.
        ASSERT_TRUE(QDir().mkpath(Home() + "/.local/share"));
        ASSERT_TRUE(WriteFileBytes(DefaultDataDir(), "not a directory"));
    }

    const TCommandResult r = Launch(std::nullopt, home);
    // A launcher killed by a signal is not accepted as one that reported its failure.
    ASSERT_TRUE(r.Finished) << r.Describe().toStdString();
    EXPECT_NE(r.ExitCode, 0);
    EXPECT_TRUE(r.Output.contains("lumaro-launcher: ")) << r.Output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Report())) << "the game ran in " << GameDirectory().toStdString();
}

// The relative home contains no "@" and is passed on as it is. It must be refused like a missing
// one, since it would otherwise lead to a directory below wherever the launcher was started.
INSTANTIATE_TEST_SUITE_P(Failures, LauncherWithoutDataDirectory,
    testing::Values(TNoDataDirectoryCase {"DataDirectoryIsAFile", "@", true},
        TNoDataDirectoryCase {"NoHome", std::nullopt, false}, TNoDataDirectoryCase {"RelativeHome", "home", false}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
