// The real binary in a real X server, met as the shared X11 fixture meets
// it (Xvfb, xdotool, ImageMagick's import), on Qt's xcb platform. Tests of
// what a window manager does run one in their own fixture; wmctrl sends its
// close message. A probe preloaded into the game notes its long sleeps.
// Every step waits for what the player would see it do.
#include "tests/e2e/TXServer.h"
#include "tests/e2e/WaitFor.h"
#include "tests/e2e/X11EndToEndFixture.h"
#include "tests/scores/TTinyDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

class EndToEnd : public TX11EndToEndTest {
protected:
    QProcessEnvironment Environment() const override
    {
        QProcessEnvironment env = TX11EndToEndTest::Environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        if (!scaleFactor_.isEmpty())
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor_);
        else if (scale_ != 1)
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale_));
        // Leaks inside the X and font libraries at exit are not ours to fix.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return env;
    }

    // The game's own: the sleep probe goes into the game alone, before the
    // sanitizer's runtime in the load order.
    QProcessEnvironment GameEnvironment() const override
    {
        QProcessEnvironment env = Environment();
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:verify_asan_link_order=0"));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LUMARO_SLEEP_PROBE));
        env.insert(QStringLiteral("LUMARO_SLEEP_LOG"), logDir_.filePath(QStringLiteral("sleeps")));
        return env;
    }

    // The game's sleeps of 50 ms or more, in milliseconds.
    QList<int> Sleeps() const
    {
        QFile log(logDir_.filePath(QStringLiteral("sleeps")));
        QList<int> sleeps;
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray &line : log.readAll().split('\n'))
                if (line.startsWith("sleep "))
                    sleeps.append(line.mid(6).toInt());
        return sleeps;
    }

    // Where the game's threads wait, for a game that does not come up.
    std::string WhyNoWindow() const override
    {
        std::string states;
        const QString task = QStringLiteral("/proc/%1/task").arg(game_.processId());
        for (const QString &thread : QDir(task).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const auto read = [&](const char *name) {
                QFile file(task + u'/' + thread + u'/' + QLatin1String(name));
                return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toStdString() : std::string();
            };
            states += "\n  thread " + thread.toStdString() + " " + read("comm") + ": wchan " + read("wchan")
                + ", syscall " + read("syscall");
        }
        // Where a debugger is installed, the stacks too.
        QProcess gdb;
        gdb.setProcessChannelMode(QProcess::MergedChannels);
        gdb.start(QStringLiteral("gdb"),
            {QStringLiteral("-p"), QString::number(game_.processId()), QStringLiteral("-batch"), QStringLiteral("-ex"),
                QStringLiteral("thread apply all bt")});
        if (gdb.waitForStarted() && gdb.waitForFinished(Milliseconds(ProgramLimit)))
            states += "\n" + gdb.readAllStandardOutput().toStdString();
        return states;
    }

    // Sends the signal and waits for the game to end; the milliseconds it
    // took, or -1 when it did not end normally.
    qint64 SignalAndTimeTheExit(int signal, const char *situation)
    {
        QElapsedTimer clock;
        clock.start();
        ::kill(static_cast<pid_t>(game_.processId()), signal);
        if (!WaitForExit())
            return -1;
        const qint64 ms = clock.elapsed();
        std::printf("signal %s -> exit: %lld ms (%s)\n", strsignal(signal), static_cast<long long>(ms), situation);
        RecordProperty(std::string("exit_ms_") + situation, std::to_string(ms));
        return ms;
    }

    QTemporaryDir logDir_;
    // A fractional scale, where one is tried.
    QString scaleFactor_;
};

TEST_F(EndToEnd, StartShowsTitlePictureAndCreatesDefaultFile) { ExpectTheFirstStart(Start()); }

TEST_F(EndToEnd, NewGameThroughMenuThenMovesAndHighScores)
{
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);

    Menu(window, QStringLiteral("g"), QStringLiteral("n"));
    QImage play;
    ASSERT_TRUE(WaitFor([&] { return StoneCells(play = PlayArea(window)).size() == 6; }))
        << "a new game shows six stones";
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(play.copy(220 + 20 * k, 20, 20, 20), background_.copy(220 + 20 * k, 20, 20, 20))
            << "preview slot " << k << " shows a stone";
    // "0" in black in the white score box.
    const QImage box = play.copy(220, 55, 80, 20);
    int black = 0, white = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            black += box.pixel(x, y) == qRgb(0, 0, 0);
            white += box.pixel(x, y) == qRgb(255, 255, 255);
        }
    EXPECT_GT(black, 10);
    EXPECT_GT(white, 1200);

    // Two moves, each in a turn where no colour has five stones on the board
    // and in the preview together, so that no run can form: three drops
    // each. A game where that does not hold is replaced by a new one.
    bool played = false;
    for (int game = 0; game < 40 && !played; ++game) {
        if (game > 0) {
            Menu(window, QStringLiteral("g"), QStringLiteral("n"));
            ASSERT_TRUE(WaitFor([&] { return StoneCells(play = PlayArea(window)).size() == 6; }))
                << "game " << game << " did not show six stones";
        }
        played = true;
        for (int move = 1; move <= 2 && played; ++move) {
            play = PlayArea(window);
            if (!NoRunPossible(play)) {
                played = false;
                break;
            }
            const QList<QPoint> stones = StoneCells(play);
            QPoint target;
            for (int i = 0; i < 100; ++i)
                if (!stones.contains(QPoint(i / 10, i % 10)))
                    target = QPoint(i / 10, i % 10);
            ClickPlayArea(window, stones.first().x() * 20 + 10, stones.first().y() * 20 + 10);
            ASSERT_TRUE(WaitFor([&] { return PlayArea(window) != play; })) << "move " << move << " selected nothing";
            ClickPlayArea(window, target.x() * 20 + 10, target.y() * 20 + 10);
            ASSERT_TRUE(WaitFor([&] { return StoneCells(PlayArea(window)).size() == 6 + 3 * move; }))
                << "move " << move;
        }
    }
    ASSERT_TRUE(played) << "no game in 40 let two moves go without a possible run";

    Menu(window, QStringLiteral("g"), QStringLiteral("h"));
    ASSERT_TRUE(WaitFor([&] {
        const QImage screen = PlayArea(window);
        return screen.copy(0, 165, 300, 35) == background_.copy(0, 165, 300, 35)
            && screen.pixel(0, 0) == background_.pixel(0, 0);
    })) << "the high-score screen lies over the background picture";
    const QImage scores = PlayArea(window);
    int yellow = 0;
    for (int y = 20; y < 165; ++y)
        for (int x = 40; x < 300; ++x)
            yellow += scores.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_GT(yellow, 200) << "the table is written in yellow";
}

struct TQuitCase {
    const char *Name;
    int signal; // 0: Exit from the Game menu
};

void PrintTo(const TQuitCase &c, std::ostream *os) { *os << c.Name; }

class Quitting : public EndToEnd, public testing::WithParamInterface<TQuitCase> {};

// Every way of ending the game saves: the save writes exactly the 35
// records, so a longer file comes back as 1120 bytes. The pause after a
// save that worked is there.
TEST_P(Quitting, SavesAndEndsWithExitCodeZero)
{
    WriteScoreFile(QByteArray(1200, '\0'));
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);

    if (GetParam().signal == 0) {
        Menu(window, QStringLiteral("g"), QStringLiteral("e"));
        ASSERT_TRUE(WaitForExit()) << "Exit did not end the game";
    } else {
        ASSERT_GE(SignalAndTimeTheExit(GetParam().signal, "during play"), 0);
    }
    EXPECT_EQ(game_.exitCode(), 0);
    EXPECT_EQ(ScoreFile().size(), 1120);
    EXPECT_EQ(Sleeps(), QList<int>({100}));
}

INSTANTIATE_TEST_SUITE_P(Ways, Quitting,
    testing::Values(TQuitCase {"ExitMenu", 0}, TQuitCase {"Terminate", SIGTERM}, TQuitCase {"Interrupt", SIGINT},
        TQuitCase {"HangUp", SIGHUP}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(EndToEnd, ShortFileShowsErrorBoxAndGamePlays)
{
    WriteScoreFile(QByteArray(100, 'x'));
    const QString box = Start();
    ASSERT_FALSE(box.isEmpty()) << "the error box appears";
    EXPECT_NE(WindowSize(box).width(), PlayWidth);
    EXPECT_LT(WindowSize(box).height(), 300);

    CloseTheBoxAndPlay(box);
}

class SignalAtStartUp : public EndToEnd, public testing::WithParamInterface<int> {};

// The box of a failed load waits for a person; a termination signal closes
// it, the window never opens, and the short file is saved whole.
TEST_P(SignalAtStartUp, ClosesTheErrorBoxSavesAndEnds)
{
    WriteScoreFile(QByteArray(100, 'x'));
    ASSERT_FALSE(Start().isEmpty()) << "the error box appears";
    ASSERT_FALSE(ErrorBox().isEmpty());

    const qint64 ms = SignalAndTimeTheExit(GetParam(), "start-up error box open");

    ASSERT_GE(ms, 0) << "the game did not end";
    EXPECT_EQ(game_.exitCode(), 0);
    EXPECT_EQ(ScoreFile().size(), 1120) << "the save ran";
    EXPECT_TRUE(StandardError().contains(QStringLiteral("Lumaro: Read beyond end of file.")));
    EXPECT_EQ(Sleeps(), QList<int>({100}));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtStartUp, testing::Values(SIGTERM, SIGINT, SIGHUP),
    [](const auto &info) { return std::string(sigabbrev_np(info.param)); });

// The game's directory on a tiny file system that is full: the save at
// shut-down fails with "Disk full".
class EndToEndOnAFullDisk : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        disk_.emplace(dir_.filePath(QStringLiteral("disk")).toStdString());
        if (!disk_->Problem().empty())
            GTEST_SKIP() << disk_->Problem();
        WriteScoreFile(QByteArray(1120, '\0'));
        disk_->Fill();
    }

    // The game goes before its disk.
    void TearDown() override
    {
        EndToEnd::TearDown();
        disk_.reset();
    }

    QString GameDirectory() const override { return QString::fromStdString(disk_->Path().string()); }

    std::optional<TTinyDisk> disk_;
};

enum class TEnding { ExitThenOk, ExitThenSignal, Signal };

struct TFullDiskCase {
    const char *Name;
    TEnding Ending;
};

void PrintTo(const TFullDiskCase &c, std::ostream *os) { *os << c.Name; }

// Whether the game has the file at path open: its save holds the file open
// while it waits for another game's lock.
bool HasOpen(qint64 pid, const QString &path)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds + u'/' + fd) == path)
            return true;
    return false;
}

// Another program holds the file's lock, so the save that the first SIGTERM
// starts waits; the second SIGTERM ends the game there and then, and the
// file keeps its old tables.
TEST_F(EndToEnd, ASecondSignalEndsTheGameAtOnce)
{
    ASSERT_FALSE(Start().isEmpty());
    const QByteArray before = ScoreFile();
    ASSERT_EQ(before.size(), 1120) << "the first start made the file";
    const QString file = QDir(GameDirectory()).filePath(QStringLiteral("highscor.dat"));
    const int held = ::open(file.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ::kill(static_cast<pid_t>(game_.processId()), SIGTERM);
    ASSERT_TRUE(WaitFor([&] { return HasOpen(game_.processId(), file) || Ended(); })) << "the save did not start";
    ASSERT_FALSE(Ended()) << "the save did not wait for the lock";
    ::kill(static_cast<pid_t>(game_.processId()), SIGTERM);

    EXPECT_TRUE(game_.waitForFinished(Milliseconds(AnswerLimit))) << "the second signal did not end the game";
    EXPECT_EQ(game_.exitStatus(), QProcess::CrashExit) << "the game ended by itself, not by the signal";
    ::close(held);
    EXPECT_EQ(ScoreFile(), before);
    EXPECT_EQ(
        QDir(GameDirectory()).entryList({QStringLiteral(".highscor.dat.*")}, QDir::Files | QDir::Hidden), QStringList())
        << "a new file was left behind";
}

class ShutDownOnAFullDisk : public EndToEndOnAFullDisk, public testing::WithParamInterface<TFullDiskCase> {};

// A person who chose Exit sees the box, and the pause is skipped. A box that
// nobody closes does not hold a termination signal; a signal-initiated end
// shows no box at all. Each way the message goes to standard error unless a
// person read it, the file keeps its old contents and the exit code is 0.
TEST_P(ShutDownOnAFullDisk, ReportsTheFailedSaveAndEnds)
{
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);

    if (GetParam().Ending == TEnding::Signal) {
        ASSERT_GE(SignalAndTimeTheExit(SIGTERM, "save fails on a full disk"), 0) << "the game did not end";
    } else {
        Menu(window, QStringLiteral("g"), QStringLiteral("e"));
        QString box;
        ASSERT_TRUE(WaitFor([&] { return !(box = ErrorBox()).isEmpty(); })) << "the box of the failed save";
        const QImage shown = Screenshot(box);
        EXPECT_GT(shown.width(), 100);
        if (GetParam().Ending == TEnding::ExitThenOk) {
            Key(box, QStringLiteral("Return"));
            ASSERT_TRUE(WaitForExit()) << "Return on the box did not end the game";
        } else {
            ASSERT_GE(SignalAndTimeTheExit(SIGTERM, "shut-down error box open"), 0) << "the game did not end";
        }
    }

    EXPECT_EQ(game_.exitCode(), 0);
    EXPECT_EQ(ScoreFile(), QByteArray(1120, '\0'));
    EXPECT_EQ(StandardError().contains(QStringLiteral("Lumaro: Disk full.")), GetParam().Ending != TEnding::ExitThenOk);
    EXPECT_EQ(Sleeps(), QList<int>()) << "the pause after a failed save is skipped";
}

INSTANTIATE_TEST_SUITE_P(Endings, ShutDownOnAFullDisk,
    testing::Values(TFullDiskCase {"ExitThenOk", TEnding::ExitThenOk},
        TFullDiskCase {"ExitThenSignal", TEnding::ExitThenSignal}, TFullDiskCase {"Signal", TEnding::Signal}),
    [](const auto &info) { return std::string(info.param.Name); });

// A real window manager on the test's X server: frames with a title bar,
// and the close message of a frame's close box. It places a new window under
// the pointer, which waits in the top left corner: a window in the centre is
// one the game put there.
class EndToEndUnderAWindowManager : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StartWindowManager();
    }
};

TEST_F(EndToEndUnderAWindowManager, TheFrameIsCentredOnTheScreen)
{
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return FrameGeometry(window).size() != WindowSize(window); }))
        << "the window manager did not frame the window";

    const QPoint offset = OffsetFromTheCentre(window, "game window");

    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
}

TEST_F(EndToEndUnderAWindowManager, TheCloseBoxSavesAndEnds)
{
    WriteScoreFile(QByteArray(1200, '\0'));
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);

    Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});

    ASSERT_TRUE(WaitForExit()) << "the close message did not end the game";
    EXPECT_EQ(game_.exitCode(), 0);
    EXPECT_EQ(ScoreFile().size(), 1120);
    EXPECT_EQ(Sleeps(), QList<int>({100}));
}

// The error box of a failed load opens before the window, centred like it.
TEST_F(EndToEndUnderAWindowManager, TheStartUpErrorBoxIsCentred)
{
    WriteScoreFile(QByteArray(100, 'x'));
    ASSERT_FALSE(Start().isEmpty()) << "the error box appears";
    const QString box = ErrorBox();
    ASSERT_FALSE(box.isEmpty());

    const QPoint offset = OffsetFromTheCentre(box, "start-up error box");

    EXPECT_LE(std::abs(offset.x()), 2);
    EXPECT_LE(std::abs(offset.y()), 2);
}

class EnlargingRequest : public EndToEndUnderAWindowManager, public testing::WithParamInterface<const char *> {};

// What a window manager's key or a pager asks of a window: the fixed window
// keeps its size and its centred place.
TEST_P(EnlargingRequest, LeavesTheWindowAsItWas)
{
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    OffsetFromTheCentre(window, "game window");
    const QRect before = FrameGeometry(window);

    Run(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"),
            QStringLiteral("add,") + QString::fromLatin1(GetParam())});

    const QPoint offset = OffsetFromTheCentre(window, GetParam());
    EXPECT_EQ(FrameGeometry(window), before);
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
    const QString state
        = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")});
    EXPECT_FALSE(state.contains(QStringLiteral("FULLSCREEN")) || state.contains(QStringLiteral("MAXIMIZED")))
        << state.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Requests, EnlargingRequest, testing::Values("fullscreen", "maximized_vert,maximized_horz"),
    [](const auto &info) { return std::string(info.param[0] == 'f' ? "Fullscreen" : "Maximize"); });

// A game played to its end on tables whose scores are all 0: the name
// prompt opens, centred like the window. A termination signal then counts
// as closing it: the default answer is entered and saved.
TEST_F(EndToEndUnderAWindowManager, TheNamePromptIsCentredAndASignalEntersItsDefault)
{
    WriteScoreFile(QByteArray(1120, '\0'));
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);
    Menu(window, QStringLiteral("g"), QStringLiteral("n"));
    WaitForANewGame(window);

    const QString prompt = PlayToThePrompt(window);
    ASSERT_FALSE(prompt.isEmpty()) << "the game did not end with the name prompt";
    const QPoint offset = OffsetFromTheCentre(prompt, "name prompt");
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
    const QString actions
        = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), prompt, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    EXPECT_TRUE(actions.contains(QStringLiteral("CLOSE"))) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("MAXIMIZE"))) << actions.toStdString();

    ASSERT_GE(SignalAndTimeTheExit(SIGTERM, "name prompt open"), 0) << "the game did not end";
    EXPECT_EQ(game_.exitCode(), 0);
    // Place 1 of the table for 7 colours.
    EXPECT_EQ(ScoreFile().mid(480, 8), QByteArray("\x07>>!!!<<"));
    EXPECT_NE(ScoreFile().mid(508, 4), QByteArray(4, '\0')) << "with the game's score";
}

// The frame of a fixed size offers no maximize, and the boxes as the window
// turn a fullscreen or maximize request of the window manager down.
TEST_F(EndToEndUnderAWindowManager, TheErrorBoxAndTheWindowUndoFullscreenAndMaximize)
{
    WriteScoreFile(QByteArray(100, 'x'));
    const QString box = Start();
    ASSERT_FALSE(box.isEmpty()) << "the error box appears";
    OffsetFromTheCentre(box, "error box");
    ExpectEnlargingUndone(box, "the error box");
    Key(box, QStringLiteral("Return"));
    QString window;
    ASSERT_TRUE(WaitFor([&] {
        const QStringList windows = VisibleWindows();
        window = windows.size() == 1 && WindowSize(windows[0]).width() == PlayWidth ? windows[0] : QString();
        return !window.isEmpty();
    })) << "the window did not open after the box";
    WaitForTheTitle(window);
    OffsetFromTheCentre(window, "window");
    ExpectEnlargingUndone(window, "the window");
}

TEST_F(EndToEndUnderAWindowManager, TheNamePromptUndoesFullscreenAndMaximize)
{
    WriteScoreFile(QByteArray(1120, '\0'));
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);
    Menu(window, QStringLiteral("g"), QStringLiteral("n"));
    WaitForANewGame(window);
    const QString prompt = PlayToThePrompt(window);
    ASSERT_FALSE(prompt.isEmpty()) << "the game did not end with the name prompt";
    OffsetFromTheCentre(prompt, "name prompt");
    ExpectEnlargingUndone(prompt, "the name prompt");
}

// On a display scaled by 2 every picture pixel is a crisp 2 x 2 block, and a
// press lands on the picture pixel under the pointer.
TEST_F(EndToEnd, ScaledDisplayDoublesPixelsAndMapsPresses)
{
    scale_ = 2;
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    const QImage doubled = background_.scaled(600, 400, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    ASSERT_TRUE(WaitFor([&] { return PlayArea(window) == doubled; }))
        << "the title picture is not shown 2 x 2 per pixel";

    Menu(window, QStringLiteral("g"), QStringLiteral("n"));
    QImage before;
    ASSERT_TRUE(WaitFor([&] {
        before = PlayArea(window).scaled(300, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return StoneCells(before).size() == 6;
    }));
    EXPECT_EQ(PlayArea(window), before.scaled(600, 400, Qt::IgnoreAspectRatio, Qt::FastTransformation))
        << "the board is shown in whole 2 x 2 blocks";
    QPoint stone = StoneCells(before).value(0);
    // The bottom-right picture pixel of the stone's cell, next to its
    // neighbours' cells.
    ClickPlayArea(window, stone.x() * 20 + 19, stone.y() * 20 + 19);

    QImage after;
    ASSERT_TRUE(WaitFor([&] {
        after = PlayArea(window).scaled(300, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return after != before;
    })) << "the press selected nothing";
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row)
            EXPECT_EQ(after.copy(col * 20, row * 20, 20, 20) != before.copy(col * 20, row * 20, 20, 20),
                QPoint(col, row) == stone)
                << "only the pressed cell shows the marker: " << col << "," << row;
}

// At a scale of 1.5 and of 2, under a window manager, as a player presses:
// each corner device pixel of a stone's cell selects that stone, a press on
// the panel's first device column moves nothing, and the board's last
// device pixel acts on the bottom-right cell.
class ScaledUnderAWindowManager : public EndToEndUnderAWindowManager, public testing::WithParamInterface<const char *> {
protected:
    // The play area as shown, in device pixels, from its top-left corner.
    QImage Shown(const QString &window, int top) { return Screenshot(window).copy(0, top, 600, 400); }
    static QImage Picture(const QImage &shown)
    {
        return shown.scaled(300, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    void PressDevicePixel(const QString &window, int dx, int dy)
    {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(dx),
            QString::number(dy)});
        Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }
    // Waits for the play area to change from before; the picture then.
    QImage Changed(const QString &window, int top, const QImage &before)
    {
        QImage after;
        WaitFor([&] { return (after = Picture(Shown(window, top))) != before; });
        return after;
    }
    // The cells whose picture differs between two pictures.
    static QList<QPoint> Differing(const QImage &a, const QImage &b)
    {
        QList<QPoint> cells;
        for (int col = 0; col < 10; ++col)
            for (int row = 0; row < 10; ++row)
                if (a.copy(col * 20, row * 20, 20, 20) != b.copy(col * 20, row * 20, 20, 20))
                    cells.append({col, row});
        return cells;
    }
};

TEST_P(ScaledUnderAWindowManager, CornersOfACellLandInItAndThePanelTakesNoMove)
{
    scaleFactor_ = QString::fromLatin1(GetParam());
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    // The title picture in 2 x 2 blocks somewhere below the menu bar.
    const QImage doubled = background_.scaled(600, 400, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int top = -1;
    ASSERT_TRUE(WaitFor([&] {
        const QImage shot = Screenshot(window);
        for (int y = 0; y + 400 <= shot.height() && top < 0; ++y)
            if (shot.copy(0, y, 600, 400) == doubled)
                top = y;
        return top >= 0;
    })) << "the title picture is not shown 2 x 2 per pixel";

    Menu(window, QStringLiteral("g"), QStringLiteral("n"));
    QImage unselected;
    ASSERT_TRUE(WaitFor([&] { return StoneCells(unselected = Picture(Shown(window, top))).size() == 6; }));
    const QList<QPoint> stones = StoneCells(unselected);

    QImage shown = unselected;
    for (int k = 0; k < 4; ++k)
        for (const QPoint stone : stones) {
            const int dx = 40 * stone.x() + (k % 2 ? 39 : 0), dy = top + 40 * stone.y() + (k / 2 ? 39 : 0);
            PressDevicePixel(window, dx, dy);
            shown = Changed(window, top, shown);
            EXPECT_EQ(Differing(shown, unselected), QList<QPoint>({stone}))
                << "corner " << k << " of cell " << stone.x() << "," << stone.y();
        }

    // A stone is selected. The panel's first device column, then a stone
    // that shows the press has been handled: no stone has moved.
    const QPoint selected = stones.last();
    const QPoint other = stones.first();
    PressDevicePixel(window, 400, top + 200);
    PressDevicePixel(window, 40 * other.x(), top + 40 * other.y());
    shown = Changed(window, top, shown);
    EXPECT_EQ(Differing(shown, unselected), QList<QPoint>({other}))
        << "the panel press moved " << selected.x() << "," << selected.y();

    // The board's last device row and column: the stone moves to cell 9,9,
    // or the stone there is selected.
    PressDevicePixel(window, 399, top + 399);
    shown = Changed(window, top, shown);
    EXPECT_TRUE(Differing(shown, unselected).contains(QPoint(9, 9))) << "the last device pixel reached nothing";
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledUnderAWindowManager, testing::Values("1.5", "2"),
    [](const auto &info) { return std::string(info.param[0] == '2' ? "Two" : "OneAndAHalf"); });

// Logging out takes the display away while the game runs: the score the
// player entered is saved all the same, and the game ends as after Exit.
// With the name prompt still open, the score is entered as a termination
// signal enters it (under the default name), whatever was typed. The
// suite's X server goes with it, so this suite comes last.
struct TLostDisplayCase {
    const char *Situation;
    const char *Typed;
    bool ThenReturn;
    // Place 1 of the table for 7 colours: the name's length byte and
    // characters.
    QByteArray SavedName;
};

void PrintTo(const TLostDisplayCase &row, std::ostream *out) { *out << row.Situation; }

class EndToEndLostDisplay : public EndToEnd, public testing::WithParamInterface<TLostDisplayCase> {};

TEST_P(EndToEndLostDisplay, TheScoreIsSavedAndTheGameEndsWithZero)
{
    WriteScoreFile(QByteArray(1120, '\0'));
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return PlayArea(window) == background_; }));
    Menu(window, QStringLiteral("g"), QStringLiteral("n"));
    ASSERT_TRUE(WaitFor([&] { return StoneCells(PlayArea(window)).size() == 6; }));
    const QString prompt = PlayToThePrompt(window);
    ASSERT_FALSE(prompt.isEmpty()) << "the game did not end with the name prompt";
    const QImage untyped = Screenshot(prompt);
    Key(prompt, QStringLiteral("ctrl+a"));
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("150"),
        QString::fromLatin1(GetParam().Typed)});
    if (GetParam().ThenReturn) {
        Key(prompt, QStringLiteral("Return"));
        ASSERT_TRUE(WaitFor([&] { return VisibleWindows(PromptName).isEmpty(); })) << "the name prompt did not close";
    } else {
        ASSERT_TRUE(WaitFor([&] { return Screenshot(prompt) != untyped; })) << "the typing did not reach the prompt";
    }

    // The suite's X server is a child of the test.
    pid_t server = -1;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        const QByteArray fields = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
        const QList<QByteArray> after = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
        if (fields.contains("(Xvfb)") && after.size() > 1 && after[1].toInt() == ::getpid())
            server = pid.toInt();
    }
    ASSERT_GT(server, 0) << "the X server was not found";
    ASSERT_EQ(::kill(server, SIGKILL), 0);

    ASSERT_TRUE(WaitForExit()) << "the game did not end when its display went";
    EXPECT_EQ(game_.exitCode(), 0);
    EXPECT_EQ(ScoreFile().mid(480, GetParam().SavedName.size()), GetParam().SavedName);
    EXPECT_NE(ScoreFile().mid(508, 4), QByteArray(4, '\0')) << "with the game's score";
}

INSTANTIATE_TEST_SUITE_P(Prompts, EndToEndLostDisplay,
    testing::Values(TLostDisplayCase {"AfterTheNameWasEntered", "Ann", true,
                        QByteArray("\x03"
                                   "Ann")},
        TLostDisplayCase {"WithANameTypedInTheOpenPrompt", "Zed", false, QByteArray("\x07>>!!!<<")}),
    [](const auto &info) { return std::string(info.param.Situation); });

} // namespace
