// The Windows program, lumaro.exe, under Wine on the suite's X server, met
// as the Qt program is met: the same eyes and hands, the same pictures.
#include "tests/e2e/WaitFor.h"
#include "tests/e2e/WineEndToEndFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPoint>

namespace {

class EndToEndUnderWine : public TWineEndToEndTest {};

TEST_F(EndToEndUnderWine, TheFirstStartWritesTheDefaultFileAndShowsTheTitlePicture) { ExpectTheFirstStart(Start()); }

TEST_F(EndToEndUnderWine, APressSelectsAStoneAndASecondPressMovesIt)
{
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);
    Menu(window, QStringLiteral("g"), QStringLiteral("n"));
    QImage before;
    ASSERT_TRUE(WaitFor([&] { return StoneCells(before = PlayArea(window)).size() == 6; }))
        << "a new game shows six stones";
    const QPoint stone = StoneCells(before).first();
    const int from = 10 * stone.x() + stone.y();
    int to = 0;
    while (Board(before)[to] != 0)
        ++to;

    const QImage selected = ClickCell(window, from, before);
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row)
            EXPECT_EQ(selected.copy(col * 20, row * 20, 20, 20) != before.copy(col * 20, row * 20, 20, 20),
                QPoint(col, row) == stone)
                << "only the pressed cell shows the marker: " << col << "," << row;
    QImage moved;
    ClickCell(window, to, selected);
    // The three drops follow the move.
    ASSERT_TRUE(WaitFor([&] { return StoneCells(moved = PlayArea(window)).size() == 9; }))
        << "the second press moved nothing";
    EXPECT_EQ(Board(moved)[to], Board(before)[from]) << "the stone is in the cell pressed second";
}

// A game played to its end on tables whose scores are all 0 qualifies; the
// name typed into the prompt is in the file once the game has ended.
TEST_F(EndToEndUnderWine, AWholeGameEndsAtTheNamePromptAndTheTypedNameIsSaved)
{
    WriteScoreFile(QByteArray(1120, '\0'));
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);
    Menu(window, QStringLiteral("g"), QStringLiteral("n"));
    WaitForANewGame(window);

    const QString prompt = PlayToThePrompt(window);
    ASSERT_FALSE(prompt.isEmpty()) << "the game did not end with the name prompt";
    Key(prompt, QStringLiteral("ctrl+a"));
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Ann")});
    Key(prompt, QStringLiteral("Return"));
    ASSERT_TRUE(WaitFor([&] { return VisibleWindows(PromptName).isEmpty(); })) << "the name prompt did not close";
    Menu(window, QStringLiteral("g"), QStringLiteral("e"));

    ASSERT_TRUE(WaitForExit()) << "Exit did not end the game";
    EXPECT_EQ(game_.exitCode(), 0);
    // Place 1 of the table for 7 colours.
    EXPECT_EQ(ScoreFile().mid(480, 4),
        QByteArray("\x03"
                   "Ann"));
    EXPECT_NE(ScoreFile().mid(508, 4), QByteArray(4, '\0')) << "with the game's score";
}

TEST_F(EndToEndUnderWine, AShortFileShowsTheErrorBoxAndTheGameGoesOn)
{
    WriteScoreFile(QByteArray(100, 'x'));
    const QString box = Start();
    ASSERT_FALSE(box.isEmpty()) << "the error box appears";
    EXPECT_NE(WindowSize(box).width(), PlayWidth) << "the first window is the box, not the game";

    CloseTheBoxAndPlay(box);
}

enum class TWindowsEnding { ExitMenu, CloseBox, EndOfSession };

struct TWindowsQuitCase {
    const char *Name;
    TWindowsEnding Ending;
};

void PrintTo(const TWindowsQuitCase &c, std::ostream *os) { *os << c.Name; }

class QuittingUnderWine : public TWineEndToEndTest, public testing::WithParamInterface<TWindowsQuitCase> {};

// Every way a Windows game ends saves: the save writes exactly the 35
// records, so a longer file comes back as 1120 bytes. The close box is a
// window manager's, whose close message Wine hands the game as Windows
// does a click on the box; the end of the session is Wine's own.
TEST_P(QuittingUnderWine, SavesAndEndsWithExitCodeZero)
{
    WriteScoreFile(QByteArray(1200, '\0'));
    if (GetParam().Ending == TWindowsEnding::CloseBox) {
        ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    }
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);

    switch (GetParam().Ending) {
    case TWindowsEnding::ExitMenu:
        Menu(window, QStringLiteral("g"), QStringLiteral("e"));
        break;
    case TWindowsEnding::CloseBox:
        Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});
        break;
    case TWindowsEnding::EndOfSession:
        EXPECT_EQ(Wine({QStringLiteral("wineboot.exe"), QStringLiteral("--end-session")}), 0);
        break;
    }

    ASSERT_TRUE(WaitForExit()) << GetParam().Name << " did not end the game";
    EXPECT_EQ(game_.exitCode(), 0);
    EXPECT_EQ(ScoreFile().size(), 1120);
}

INSTANTIATE_TEST_SUITE_P(Ways, QuittingUnderWine,
    testing::Values(TWindowsQuitCase {"ExitMenu", TWindowsEnding::ExitMenu},
        TWindowsQuitCase {"CloseBox", TWindowsEnding::CloseBox},
        TWindowsQuitCase {"EndOfSession", TWindowsEnding::EndOfSession}),
    [](const auto &info) { return std::string(info.param.Name); });

// The frames the Windows program shows: the box of a failed load at
// start-up, the window, and the name prompt at the end of a qualifying game.
enum class TFrame { ErrorBox, Window, NamePrompt };

struct TEnlargingCase {
    const char *Name;
    TFrame Frame;
    // The change of state asked of the window manager (wmctrl -b).
    const char *Request;
};

void PrintTo(const TEnlargingCase &c, std::ostream *os) { *os << c.Name; }

// Under a window manager each frame, which has no maximize box, offers no
// maximize, and a fullscreen or maximize request (a key of the manager's
// own, a pager) is undone: the frame is back at its size and place.
class EnlargingUnderWine : public TWineEndToEndTest, public testing::WithParamInterface<TEnlargingCase> {
protected:
    // Starts the game under the window manager and brings up the case's
    // frame; empty, with a failure recorded, where it did not come.
    QString Open()
    {
        StartWindowManager();
        if (HasFatalFailure())
            return {};
        switch (GetParam().Frame) {
        case TFrame::ErrorBox: {
            WriteScoreFile(QByteArray(100, 'x'));
            const QString box = Start();
            EXPECT_FALSE(box.isEmpty()) << "the error box appears";
            return box;
        }
        case TFrame::Window: {
            const QString window = Start();
            if (!window.isEmpty())
                WaitForTheTitle(window);
            return window;
        }
        case TFrame::NamePrompt: {
            WriteScoreFile(QByteArray(1120, '\0'));
            const QString window = Start();
            if (window.isEmpty())
                return {};
            WaitForTheTitle(window);
            Menu(window, QStringLiteral("g"), QStringLiteral("n"));
            WaitForANewGame(window);
            if (HasFatalFailure())
                return {};
            const QString prompt = PlayToThePrompt(window);
            EXPECT_FALSE(prompt.isEmpty()) << "the game did not end with the name prompt";
            return prompt;
        }
        }
        return {};
    }
};

TEST_P(EnlargingUnderWine, OffersNoMaximizeAndUndoesTheRequest)
{
    const QString frame = Open();
    ASSERT_FALSE(frame.isEmpty());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitFor([&] { return FrameGeometry(frame).size() != WindowSize(frame); }))
        << GetParam().Name << ": no frame";
    OffsetFromTheCentre(frame, GetParam().Name);
    ExpectNoMaximize(frame, GetParam().Name);
    ExpectRequestUndone(frame, GetParam().Request, GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(UnderAWindowManager, EnlargingUnderWine,
    testing::Values(TEnlargingCase {"ErrorBoxFullscreen", TFrame::ErrorBox, "add,fullscreen"},
        TEnlargingCase {"ErrorBoxMaximize", TFrame::ErrorBox, "add,maximized_vert,maximized_horz"},
        TEnlargingCase {"WindowFullscreen", TFrame::Window, "add,fullscreen"},
        TEnlargingCase {"WindowMaximize", TFrame::Window, "add,maximized_vert,maximized_horz"},
        TEnlargingCase {"NamePromptFullscreen", TFrame::NamePrompt, "add,fullscreen"},
        TEnlargingCase {"NamePromptMaximize", TFrame::NamePrompt, "add,maximized_vert,maximized_horz"}),
    [](const auto &info) { return std::string(info.param.Name); });

// The place a fullscreen request is undone to is the window's last, where
// the player has moved it, not where it opened.
TEST_F(EndToEndUnderWine, UnderAWindowManagerAFullscreenWindowGoesBackWhereThePlayerMovedIt)
{
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);
    OffsetFromTheCentre(window, "the window");
    const QPoint moved(20, 30);
    Run(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-e"),
            QStringLiteral("0,%1,%2,-1,-1").arg(moved.x()).arg(moved.y())});
    ASSERT_TRUE(WaitFor([&] { return Geometry(window).topLeft() == moved; }))
        << "the window was not moved: it is at " << Geometry(window).x() << "," << Geometry(window).y();
    ExpectRequestUndone(window, "add,fullscreen", "the moved window");
    EXPECT_EQ(Geometry(window).topLeft(), moved);
}

// The folders a player's game may run in: the user's own folder under an
// accented name, an unpacked zip in a folder of the player's language.
struct THelpFolderCase {
    const char *Name;
    const char *Folder; // UTF-8
};

void PrintTo(const THelpFolderCase &c, std::ostream *os) { *os << c.Name; }

// Help from a game whose folder is named outside ASCII opens the readme of
// that folder. The prefix's program for text files is a recorder, which
// writes down the path it was given and what it read there; the prefix has
// no program for text files of its own, and none is left behind.
class HelpUnderWine : public TWineEndToEndTest, public testing::WithParamInterface<THelpFolderCase> {
protected:
    void SetUp() override
    {
        TWineEndToEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QFileInfo::exists(Recorder())) << "the Windows build has no " << Recorder().toStdString();
        ASSERT_TRUE(QDir().mkpath(GameDirectory()));
        QFile::remove(Record());
        readme_ = QByteArray("The readme of ") + GetParam().Folder + "\r\n";
        QFile file(GameDirectory() + QStringLiteral("/readme.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(readme_);
        file.close();
        // The shell puts the file's path in place of %1.
        const QString command = u'"' + WindowsPath(Recorder()) + QStringLiteral(R"(" ")") + WindowsPath(Record())
            + QStringLiteral(R"(" "%1")");
        registered_ = true;
        ASSERT_EQ(Wine({QStringLiteral("reg.exe"), QStringLiteral("add"),
                      TextClass + QStringLiteral(R"(\shell\open\command)"), QStringLiteral("/ve"), QStringLiteral("/d"),
                      command, QStringLiteral("/f")}),
            0);
        ASSERT_EQ(Wine({QStringLiteral("reg.exe"), QStringLiteral("add"), TextExtension, QStringLiteral("/ve"),
                      QStringLiteral("/d"), TextClass.section(u'\\', -1), QStringLiteral("/f")}),
            0);
    }

    void TearDown() override
    {
        if (registered_) {
            Wine({QStringLiteral("reg.exe"), QStringLiteral("delete"), TextExtension, QStringLiteral("/f")});
            Wine({QStringLiteral("reg.exe"), QStringLiteral("delete"), TextClass, QStringLiteral("/f")});
        }
        TWineEndToEndTest::TearDown();
    }

    // Names in UTF-8 reach Wine as the characters they are.
    QProcessEnvironment GameEnvironment() const override
    {
        QProcessEnvironment env = TWineEndToEndTest::GameEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }

    QString GameDirectory() const override { return dir_.filePath(QString::fromUtf8(GetParam().Folder)); }

    static QString Recorder()
    {
        return QStringLiteral(LUMARO_WINDOWS_BUILD "/tests/e2e/windows/lumaro_open_recorder.exe");
    }
    QString Record() const { return dir_.filePath(QStringLiteral("opened.txt")); }
    // The same file as Windows names it, through the drive Wine gives the
    // root of the Linux side.
    static QString WindowsPath(const QString &path)
    {
        return QStringLiteral("Z:") + QDir::toNativeSeparators(path).replace(u'/', u'\\');
    }

    static inline const QString TextExtension = QStringLiteral(R"(HKCR\.txt)");
    static inline const QString TextClass = QStringLiteral(R"(HKCR\LumaroTestText)");
    QByteArray readme_;
    bool registered_ = false;
};

TEST_P(HelpUnderWine, OpensTheReadmeOfTheGamesFolder)
{
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);
    Menu(window, QStringLiteral("a"), QStringLiteral("h"));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(Record()); })) << "Help opened nothing";
    QFile record(Record());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QByteArray recorded = record.readAll();
    const QByteArray path = recorded.left(recorded.indexOf('\n'));
    EXPECT_EQ(recorded.mid(path.size() + 1), readme_) << "what was opened is not the readme of " << GetParam().Folder;
    EXPECT_TRUE(QString::fromUtf8(path).endsWith(
        QStringLiteral("\\") + QString::fromUtf8(GetParam().Folder) + QStringLiteral("\\readme.txt")))
        << "the shell was given " << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Folders, HelpUnderWine,
    testing::Values(THelpFolderCase {"AcuteAccent", "Zoé"}, THelpFolderCase {"Umlaut", "Spiele ü"},
        THelpFolderCase {"SharpS", "Straße"}, THelpFolderCase {"Cjk", "遊び"}, THelpFolderCase {"Space", "My Games"},
        THelpFolderCase {"AllTogether", "Spiele Zoë ü ß 遊 1"}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
