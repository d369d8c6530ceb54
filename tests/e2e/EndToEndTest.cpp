// The real binary in a real X server: Xvfb for the screen, xdotool for the
// player's hands and ImageMagick's import for the player's eyes.
#include <gtest/gtest.h>

#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace {

constexpr int PlayWidth = 300;
constexpr int PlayHeight = 200;

bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    return condition();
}

// One X server for the whole suite.
class XServer {
public:
    static XServer &Instance()
    {
        static XServer server;
        return server;
    }
    bool Running() const { return process_.state() == QProcess::Running; }
    QString Display() const { return display_; }

private:
    // Test processes start side by side, each with a server of its own: a
    // display whose lock another server took makes Xvfb quit at once, and
    // the next number is tried.
    XServer()
    {
        for (int n = 100 + getpid() % 400; n < 1000; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            display_ = QStringLiteral(":%1").arg(n);
            process_.start(QStringLiteral("Xvfb"),
                {display_, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!process_.waitForStarted())
                return;
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
            WaitFor([&] { return QFile::exists(socket) || process_.state() != QProcess::Running; }, 10000);
            if (!process_.waitForFinished(300) && process_.state() == QProcess::Running)
                return;
        }
    }
    ~XServer()
    {
        process_.terminate();
        process_.waitForFinished(3000);
    }
    QProcess process_;
    QString display_;
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XServer::Instance().Running())
            GTEST_SKIP() << "Xvfb could not be started";
        ASSERT_TRUE(dir_.isValid());
        QFile::copy(QStringLiteral(LUMARO_SOURCE_DIR "/readme.txt"), dir_.filePath("readme.txt"));
        background_ = QImage(QStringLiteral(LUMARO_SOURCE_DIR "/assets/background.bmp"))
                          .convertToFormat(QImage::Format_RGB32);
        tiles_ = QImage(QStringLiteral(LUMARO_SOURCE_DIR "/assets/tiles.bmp"))
                     .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(background_.isNull());
        ASSERT_FALSE(tiles_.isNull());
    }

    void TearDown() override
    {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
        }
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), XServer::Instance().Display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        if (scale_ != 1)
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale_));
        // Leaks inside the X and font libraries at exit are not ours to fix.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return env;
    }

    QString Xdotool(const QStringList &args)
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(QStringLiteral("xdotool"), args);
        process.waitForFinished(15000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QStringList VisibleWindows()
    {
        const QString out = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
            QStringLiteral("--name"), QStringLiteral("^Lumaro$")});
        return out.isEmpty() ? QStringList() : out.split(u'\n');
    }

    // Starts the game in the test's own empty directory and waits for its
    // first window.
    QString Start()
    {
        game_.setProcessEnvironment(Environment());
        game_.setWorkingDirectory(dir_.path());
        game_.start(QStringLiteral(LUMARO_BINARY), {});
        if (!game_.waitForStarted())
            return {};
        QStringList windows;
        WaitFor([&] { return !(windows = VisibleWindows()).isEmpty(); });
        return windows.value(0);
    }

    QSize WindowSize(const QString &window)
    {
        const QString out = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        int w = 0, h = 0;
        for (const QString &line : out.split(u'\n')) {
            if (line.startsWith(QStringLiteral("WIDTH=")))
                w = line.mid(6).toInt();
            if (line.startsWith(QStringLiteral("HEIGHT=")))
                h = line.mid(7).toInt();
        }
        return {w, h};
    }

    QImage Screenshot(const QString &window)
    {
        const QString file = dir_.filePath(QStringLiteral("shot.png"));
        QFile::remove(file);
        QProcess import;
        import.setProcessEnvironment(Environment());
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), window, file});
        import.waitForFinished(15000);
        QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
        // The screenshot names sRGB; compare pixels only.
        shot.setColorSpace(QColorSpace());
        return shot;
    }

    // The play area fills the client area below the menu bar; in device
    // pixels, scale_ times the picture's size.
    QImage PlayArea(const QString &window)
    {
        const QImage shot = Screenshot(window);
        return shot.copy(0, shot.height() - PlayHeight * scale_, PlayWidth * scale_, PlayHeight * scale_);
    }

    int MenuBarHeight(const QString &window) { return WindowSize(window).height() - PlayHeight * scale_; }

    void Key(const QString &window, const QString &keys)
    {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
            QStringLiteral("150"), keys});
        QThread::msleep(300);
    }

    void Menu(const QString &window, const QString &menuKey, const QString &itemKey)
    {
        Key(window, QStringLiteral("alt+") + menuKey);
        Key(window, itemKey);
    }

    // Clicks the last device pixel of picture pixel (x, y): (2x + 1, 2y + 1)
    // at a scale of 2.
    void ClickPlayArea(const QString &window, int x, int y)
    {
        const int dx = x * scale_ + scale_ - 1, dy = y * scale_ + scale_ - 1;
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(dx),
            QString::number(dy + MenuBarHeight(window))});
        Xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QThread::msleep(300);
    }

    QImage Tile(int t) const { return tiles_.copy(20 * t, 0, 20, 20); }

    // Cells that show anything but the empty tile.
    QList<QPoint> StoneCells(const QImage &play) const
    {
        QList<QPoint> cells;
        const QImage empty = Tile(0);
        for (int col = 0; col < 10; ++col)
            for (int row = 0; row < 10; ++row)
                if (play.copy(col * 20, row * 20, 20, 20) != empty)
                    cells.append({col, row});
        return cells;
    }

    bool WaitForExit(int timeoutMs = 15000)
    {
        return game_.waitForFinished(timeoutMs) && game_.exitStatus() == QProcess::NormalExit;
    }

    QByteArray ScoreFile() const
    {
        QFile file(dir_.filePath(QStringLiteral("highscor.dat")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteScoreFile(const QByteArray &bytes) const
    {
        QFile file(dir_.filePath(QStringLiteral("highscor.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir_;
    QProcess game_;
    int scale_ = 1;
    QImage background_;
    QImage tiles_;
};

TEST_F(EndToEnd, StartShowsTitlePictureAndCreatesDefaultFile)
{
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty()) << "no window appeared";
    ASSERT_TRUE(WaitFor([&] { return PlayArea(window) == background_; }))
        << "the play area is not the background picture";
    EXPECT_EQ(WindowSize(window).width(), PlayWidth);
    const QByteArray file = ScoreFile();
    ASSERT_EQ(file.size(), 1120);
    EXPECT_EQ(file.mid(0, 6), QByteArray::fromHex("056e6f6f6e65"));
}

TEST_F(EndToEnd, NewGameThroughMenuThenMovesAndHighScores)
{
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitFor([&] { return PlayArea(window) == background_; });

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

    // Two moves that, on six or nine stones, clear nothing: three drops each.
    for (int move = 1; move <= 2; ++move) {
        const QList<QPoint> stones = StoneCells(PlayArea(window));
        QPoint target;
        for (int i = 0; i < 100; ++i)
            if (!stones.contains(QPoint(i / 10, i % 10)))
                target = QPoint(i / 10, i % 10);
        ClickPlayArea(window, stones.first().x() * 20 + 10, stones.first().y() * 20 + 10);
        ClickPlayArea(window, target.x() * 20 + 10, target.y() * 20 + 10);
        EXPECT_TRUE(WaitFor([&] { return StoneCells(PlayArea(window)).size() == 6 + 3 * move; }))
            << "move " << move;
    }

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

struct QuitCase {
    const char *name;
    int signal; // 0: Exit from the Game menu
};

void PrintTo(const QuitCase &c, std::ostream *os) { *os << c.name; }

class Quitting : public EndToEnd, public testing::WithParamInterface<QuitCase> {};

// Every way of ending the game saves: the save writes exactly the 35
// records, so a longer file comes back as 1120 bytes.
TEST_P(Quitting, SavesAndEndsWithExitCodeZero)
{
    WriteScoreFile(QByteArray(1200, '\0'));
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitFor([&] { return PlayArea(window) == background_; });

    if (GetParam().signal == 0)
        Menu(window, QStringLiteral("g"), QStringLiteral("e"));
    else
        ::kill(static_cast<pid_t>(game_.processId()), GetParam().signal);

    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(game_.exitCode(), 0);
    EXPECT_EQ(ScoreFile().size(), 1120);
}

INSTANTIATE_TEST_SUITE_P(Ways, Quitting,
    testing::Values(QuitCase{"ExitMenu", 0}, QuitCase{"Terminate", SIGTERM},
        QuitCase{"Interrupt", SIGINT}, QuitCase{"HangUp", SIGHUP}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EndToEnd, ShortFileShowsErrorBoxAndGamePlays)
{
    WriteScoreFile(QByteArray(100, 'x'));
    const QString box = Start();
    ASSERT_FALSE(box.isEmpty()) << "the error box appears";
    EXPECT_NE(WindowSize(box), QSize(PlayWidth, PlayHeight + MenuBarHeight(box)));
    EXPECT_LT(WindowSize(box).height(), 300);
    Key(box, QStringLiteral("Return"));

    QString window;
    ASSERT_TRUE(WaitFor([&] {
        for (const QString &w : VisibleWindows())
            if (WindowSize(w).width() == PlayWidth)
                window = w;
        return !window.isEmpty();
    })) << "the game window opens after the box";
    WaitFor([&] { return PlayArea(window) == background_; });
    Menu(window, QStringLiteral("g"), QStringLiteral("n"));
    EXPECT_TRUE(WaitFor([&] { return StoneCells(PlayArea(window)).size() == 6; }));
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
    const QPoint stone = StoneCells(before).first();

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

} // namespace
