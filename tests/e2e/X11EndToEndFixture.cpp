/*
 * Drives the game from outside, as a player would: command-line tools find its windows, send keys
 * and clicks, and take screenshots, and the pictures are read back into a board of colours.
 * Start() gives the window id that the other calls take. Input goes out without an answer from the
 * game, so what follows from it is polled for with WaitFor(), mostly on fresh screenshots. The
 * later part starts a window manager for the tests that need one and checks where it leaves the
 * frames; TearDown() ends it.
 */
#include "tests/e2e/X11EndToEndFixture.h"

#include "tests/e2e/TXServer.h"
#include "tests/e2e/WaitFor.h"
#include "tools/Player.h"

#include <QColorSpace>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

void TX11EndToEndTest::SetUp()
{
    if (!TXServer::Instance().Running())
        GTEST_SKIP() << TXServer::Instance().Problem().toStdString();
    TEndToEndTest::SetUp();
}

void TX11EndToEndTest::TearDown()
{
    TEndToEndTest::TearDown();
    // The manager belongs to one test. It is asked to end, then killed if it does not, and the
    // last wait lets the killed process be collected before wm_ is used or destroyed.
    if (wm_.state() != QProcess::NotRunning) {
        wm_.terminate();
        if (!wm_.waitForFinished(Milliseconds(AnswerLimit)))
            wm_.kill();
        wm_.waitForFinished();
    }
}

QProcessEnvironment TX11EndToEndTest::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Run() uses this environment as well, so the tools look at the suite's display and not at the
    // one the tests were started from.
    env.insert(QStringLiteral("DISPLAY"), TXServer::Instance().Display());
    return env;
}

QStringList TX11EndToEndTest::VisibleWindows(const QString &name)
{
    const QString out
        = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name});
    // Splitting an empty string gives a list of one empty string, which callers would take for a
    // window.
    return out.isEmpty() ? QStringList() : out.split(u'\n');
}

QString TX11EndToEndTest::ErrorBox()
{
    // The box is told from the game by its width alone: the first visible window that is not as
    // wide as the scaled play area.
    for (const QString &w : VisibleWindows())
        if (WindowSize(w).width() != PlayWidth * scale_)
            return w;
    return {};
}

// A window manager wraps a client in windows of its own. This climbs from the client to the
// ancestor directly below the root, which is the outer frame; with no manager that is the window
// itself. The depth limit keeps the climb finite.
QRect TX11EndToEndTest::FrameGeometry(const QString &window)
{
    QString frame = window;
    for (int depth = 0; depth < 10; ++depth) {
        const QString tree
            = Run(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"), frame});
        QString parent, root;
        for (const QString &line : tree.split(u'\n')) {
            if (line.contains(QStringLiteral("Parent window id:")))
                parent = line.section(u':', 1).trimmed().section(u' ', 0, 0);
            if (line.contains(QStringLiteral("Root window id:")))
                root = line.section(u':', 1).trimmed().section(u' ', 0, 0);
        }
        // No parent is found when xwininfo printed nothing useful, for example because the window
        // is gone; the climb then stops where it is.
        if (parent.isEmpty() || parent == root)
            break;
        frame = parent;
    }
    return Geometry(frame);
}

// The position is absolute, on the screen, so it can be compared between a client and its frame.
// Values that xwininfo does not print stay 0, so a vanished window gives an empty rectangle at
// 0,0.
QRect TX11EndToEndTest::Geometry(const QString &window)
{
    int x = 0, y = 0, w = 0, h = 0;
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    for (const QString &line : info.split(u'\n')) {
        const QString value = line.section(u':', 1).trimmed();
        if (line.contains(QStringLiteral("Absolute upper-left X:")))
            x = value.toInt();
        if (line.contains(QStringLiteral("Absolute upper-left Y:")))
            y = value.toInt();
        if (line.trimmed().startsWith(QStringLiteral("Width:")))
            w = value.toInt();
        if (line.trimmed().startsWith(QStringLiteral("Height:")))
            h = value.toInt();
    }
    return {x, y, w, h};
}

// Gives the trimmed standard output only. The exit code is not looked at, so a tool that fails
// shows up as empty or partial output; one that cannot be started or overruns the limit is
// recorded as a failure.
QString TX11EndToEndTest::Run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(program, args);
    if (!process.waitForFinished(Milliseconds(AnswerLimit))) {
        ADD_FAILURE() << program.toStdString() << " " << args.join(u' ').toStdString() << " did not end within "
                      << AnswerLimit.count() << " s";
        process.kill();
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString TX11EndToEndTest::Start()
{
    if (!StartGame(GameEnvironment()))
        return {};
    QStringList windows;
    // The wait also stops when the game has ended, so a crash at start-up is reported at once and
    // not after the full limit.
    WaitFor([&] { return !(windows = VisibleWindows()).isEmpty() || Ended(); });
    if (windows.isEmpty()) {
        const QString all = Xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral(".")});
        ADD_FAILURE() << "no window: the game is " << (Ended() ? "gone" : "running") << ", exit code "
                      << game_.exitCode() << ", windows on the display: " << all.toStdString()
                      << ", its standard error: " << game_.readAllStandardError().toStdString() << WhyNoWindow();
    }
    // value(0) gives an empty string for an empty list, which is how callers learn that no window
    // came.
    return windows.value(0);
}

QSize TX11EndToEndTest::WindowSize(const QString &window)
{
    const QString out = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    int w = 0, h = 0;
    // The --shell form prints lines such as WIDTH=300; skipping the 6 characters of the key leaves
    // 300. A window that cannot be read gives 0 by 0.
    for (const QString &line : out.split(u'\n')) {
        if (line.startsWith(QStringLiteral("WIDTH=")))
            w = line.mid(6).toInt();
        if (line.startsWith(QStringLiteral("HEIGHT=")))
            h = line.mid(7).toInt();
    }
    return {w, h};
}

QImage TX11EndToEndTest::Screenshot(const QString &window)
{
    const QString file = dir_.filePath(QStringLiteral("shot.png"));
    // With the old file gone, a capture that fails gives a null image and not the picture of an
    // earlier call.
    QFile::remove(file);
    Run(QStringLiteral("import"), {QStringLiteral("-window"), window, file});
    QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
    // The screenshot names sRGB; compare pixels only.
    shot.setColorSpace(QColorSpace());
    return shot;
}

QImage TX11EndToEndTest::PlayArea(const QString &window)
{
    const QImage shot = Screenshot(window);
    // Cut from the bottom, because the menu bar takes the top of the client area: what the shot
    // has beyond the play area's height is left out.
    return shot.copy(0, shot.height() - PlayHeight * scale_, PlayWidth * scale_, PlayHeight * scale_);
}

void TX11EndToEndTest::Key(const QString &window, const QString &keys)
{
    // The keys go to whatever has the focus, so the focus must have arrived before they are sent;
    // --sync waits for that.
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    Type(keys);
}

void TX11EndToEndTest::Type(const QString &keys)
{
    Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
        QStringLiteral("150"), keys});
}

QStringList TX11EndToEndTest::OpenMenus()
{
    // A menu is found as a visible window of the game's process with an empty name. Without --all,
    // xdotool would accept a window that meets just one of the conditions.
    const QString out = Xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
        QStringLiteral("--pid"), QString::number(game_.processId()), QStringLiteral("--name"), QStringLiteral("^$")});
    return out.isEmpty() ? QStringList() : out.split(u'\n');
}

void TX11EndToEndTest::Menu(const QString &window, const QString &menuKey, const QString &itemKey)
{
    Key(window, QStringLiteral("alt+") + menuKey);
    // The item's key must wait for the menu, or it would reach the window instead. It is sent with
    // Type() and not Key(), which would move the focus back to the window.
    ASSERT_TRUE(WaitFor([&] { return !OpenMenus().isEmpty(); }))
        << "alt+" << menuKey.toStdString() << " opened no menu";
    Type(itemKey);
}

void TX11EndToEndTest::ClickPlayArea(const QString &window, int x, int y)
{
    // Aims at the last pixel of the scaled block: at scale 2, x = 5 covers pixels 10 and 11, and
    // 11 is pressed. At scale 1 this is x itself.
    const int dx = x * scale_ + scale_ - 1, dy = y * scale_ + scale_ - 1;
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(dx),
        QString::number(dy + MenuBarHeight(window))});
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// Cells come column by column, top to bottom, so the first is the topmost in the leftmost occupied
// column. Whatever differs from Tile(0) counts, even if Colour() cannot name it.
QList<QPoint> TX11EndToEndTest::StoneCells(const QImage &play) const
{
    QList<QPoint> cells;
    const QImage empty = Tile(0);
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row)
            if (play.copy(col * 20, row * 20, 20, 20) != empty)
                cells.append({col, row});
    return cells;
}

// Gives 0 for an empty cell, 1 to 10 for a stone, and -1 for a picture that fits no tile. Colour n
// is drawn by Tile(n + 1).
int TX11EndToEndTest::Colour(const QImage &cell) const
{
    if (cell == Tile(0) || cell == Tile(1))
        return 0;
    for (int colour = 1; colour <= 10; ++colour) {
        const QImage stone = Tile(colour + 1);
        bool fits = true;
        // Black pixels of the tile match anything, so something drawn over them in the cell does
        // not hide the stone's colour.
        for (int y = 0; y < 20 && fits; ++y)
            for (int x = 0; x < 20 && fits; ++x)
                fits = stone.pixel(x, y) == qRgb(0, 0, 0) || stone.pixel(x, y) == cell.pixel(x, y);
        if (fits)
            return colour;
    }
    return -1;
}

// Cells are numbered by column first: column 3, row 7 is 37. ClickCell() takes the same numbers
// apart again.
std::array<int, 100> TX11EndToEndTest::Board(const QImage &play) const
{
    std::array<int, 100> board {};
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row)
            board[10 * col + row] = Colour(play.copy(col * 20, row * 20, 20, 20));
    return board;
}

std::array<int, 3> TX11EndToEndTest::Preview(const QImage &play) const
{
    return {Colour(play.copy(220, 20, 20, 20)), Colour(play.copy(240, 20, 20, 20)), Colour(play.copy(260, 20, 20, 20))};
}

// Counts the stones of each colour on the board and in the preview together: 3 on the board and 2
// to come make 5, so a run is not ruled out. Where the stones lie is not considered.
bool TX11EndToEndTest::NoRunPossible(const QImage &play) const
{
    std::array<int, 11> count {};
    for (int colour : Board(play))
        if (colour > 0)
            ++count[colour];
    for (int colour : Preview(play))
        if (colour > 0)
            ++count[colour];
    return *std::max_element(count.begin(), count.end()) < 5;
}

QImage TX11EndToEndTest::ClickCell(const QString &window, int cell, const QImage &before)
{
    // Cell 37 is pressed at 70,150, the middle of its 20-pixel square, counted from below the menu
    // bar. The size is not multiplied by scale_, so this is for scale 1.
    const int dx = (cell / 10) * 20 + 10, dy = (cell % 10) * 20 + 10;
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(dx),
        QString::number(dy + MenuBarHeight(window))});
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    QImage after;
    // Any change of the picture ends the wait, wanted or not, and so does the name prompt, which
    // may come without one. At the limit the unchanged picture is returned, so callers have to
    // look at what they got.
    WaitFor([&] { return (after = PlayArea(window)) != before || !VisibleWindows(PromptName).isEmpty(); });
    return after;
}

// Plays until the name prompt shows and gives its window, or an empty string when no move is found
// or 300 rounds were not enough. A round that has to be repeated counts as one of them.
QString TX11EndToEndTest::PlayToThePrompt(const QString &window)
{
    bool removed = false;
    for (int move = 0; move < 300; ++move) {
        const QStringList prompts = VisibleWindows(PromptName);
        if (!prompts.isEmpty())
            return prompts.first();
        const QImage play = PlayArea(window);
        const std::array<int, 100> board = Board(play);
        int stones = 0;
        for (int colour : board)
            stones += colour > 0;
        // Moves aim at a run until stones have once been removed; from then on any move will do,
        // as the board only has to fill up.
        const auto [from, to] = removed ? AnyMove(board) : MoveTowardsARun(board);
        if (from < 0)
            return {};
        const QImage selected = ClickCell(window, from, play);
        const QImage after = ClickCell(window, to, selected);
        // A move that did not happen (the picture changed for another
        // reason before the second press) is tried again from the board
        // as it is now.
        const std::array<int, 100> then = Board(after);
        // This must come before the count below: a move that did not happen adds no stones, and
        // would be taken for a removal.
        if (then[to] != board[from] && then[from] == board[from])
            continue;
        int now = 0;
        for (int colour : then)
            now += colour > 0;
        // A plain move adds three stones, so 20 that become fewer than 23 mean that a run went. A
        // full board is left out because the last drop may not have room for three: 98 stones can
        // only become 100.
        removed = removed || (now < stones + 3 && now < 100);
    }
    return {};
}

// The assertion leaves only this function. A caller that must not go on after it has to check
// HasFatalFailure().
void TX11EndToEndTest::WaitForTheTitle(const QString &window)
{
    ASSERT_TRUE(WaitFor([&] { return PlayArea(window) == background_; }))
        << "the play area did not show the background picture";
}

void TX11EndToEndTest::WaitForANewGame(const QString &window)
{
    ASSERT_TRUE(WaitFor([&] { return StoneCells(PlayArea(window)).size() == 6; }))
        << "the play area did not show a new game's six stones";
}

void TX11EndToEndTest::ExpectTheFirstStart(const QString &window)
{
    ASSERT_FALSE(window.isEmpty()) << "no window appeared";
    ASSERT_TRUE(WaitFor([&] { return PlayArea(window) == background_; }))
        << "the play area is not the background picture";
    EXPECT_EQ(WindowSize(window).width(), PlayWidth) << "the client area is 300 wide";
    const QByteArray file = ScoreFile();
    // 35 records of 32 bytes each.
    ASSERT_EQ(file.size(), 1120);
    EXPECT_EQ(file.mid(0, 6), QByteArray::fromHex("056e6f6f6e65"));
}

void TX11EndToEndTest::CloseTheBoxAndPlay(const QString &box)
{
    Key(box, QStringLiteral("Return"));
    QString window;
    ASSERT_TRUE(WaitFor([&] {
        // The box may still be listed while the game window opens, so the game is picked by its
        // width.
        for (const QString &w : VisibleWindows())
            if (WindowSize(w).width() == PlayWidth)
                window = w;
        return !window.isEmpty();
    })) << "the game window did not open after Return closed the box";
    // Asked once, without waiting: the box must be gone by the time the game window is seen.
    EXPECT_TRUE(ErrorBox().isEmpty()) << "the box is still shown";
    WaitForTheTitle(window);
    Menu(window, QStringLiteral("g"), QStringLiteral("n"));
    WaitForANewGame(window);
}
void TX11EndToEndTest::StartWindowManager()
{
    const QString config = dir_.filePath(QStringLiteral("openbox.xml"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
               "<placement><policy>UnderMouse</policy></placement>\n</openbox_config>\n");
    file.close();
    // The configuration places windows under the pointer, so one that leaves its place to the
    // manager lands by the corner, where it cannot pass for a window that centred itself.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    wm_.setProcessEnvironment(Environment());
    wm_.setProcessChannelMode(QProcess::MergedChannels);
    wm_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), config});
    if (!wm_.waitForStarted())
        GTEST_SKIP() << "openbox could not be started";
    // A window mapped before the manager has taken the screen may never
    // be shown at all.
    ASSERT_TRUE(WaitFor([&] { return ManagerRuns() || wm_.state() != QProcess::Running; }) && ManagerRuns())
        << "the window manager did not take the screen within " << AnswerLimit.count() << " s: it has "
        << (wm_.state() == QProcess::Running ? "not named a live check window" : "ended")
        << "; its output: " << wm_.readAll().toStdString();
}

// Measures and prints, but records no failure: if the frame is not centred within the limit, the
// last offset seen is returned for the caller to judge.
QPoint TX11EndToEndTest::OffsetFromTheCentre(const QString &window, const char *what)
{
    QRect frame;
    QPoint offset;
    const bool centred = WaitFor([&] {
        frame = FrameGeometry(window);
        // Until the manager has added its frame, FrameGeometry() gives the client's own size, so
        // equal sizes mean that it is too early to measure.
        offset = frame.center() - QRect(0, 0, ScreenWidth, ScreenHeight).center();
        // A frame of odd size cannot sit on the centre to the pixel.
        return frame.size() != WindowSize(window) && std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
    });
    std::printf("%s: frame %dx%d at %d,%d, client %dx%d; offset from the screen's centre %d,%d%s\n", what,
        frame.width(), frame.height(), frame.x(), frame.y(), WindowSize(window).width(), WindowSize(window).height(),
        offset.x(), offset.y(), centred ? "" : " at the wait's limit");
    return offset;
}

// A running manager names a check window on the root, and that window names itself in the same
// property. Asking both rules out a property left on the root by a manager that has ended.
bool TX11EndToEndTest::ManagerRuns()
{
    const auto checkWindow = [&](const QStringList &where) {
        const QString out
            = Run(QStringLiteral("xprop"), where + QStringList {QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        return out.contains(QStringLiteral("window id # ")) ? out.section(QStringLiteral("# "), 1).trimmed()
                                                            : QString();
    };
    const QString id = checkWindow({QStringLiteral("-root")});
    return !id.isEmpty() && checkWindow({QStringLiteral("-id"), id}) == id;
}

void TX11EndToEndTest::ExpectNoMaximize(const QString &window, const char *what)
{
    const QString actions
        = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    // The close action shows that the list was really there; an empty answer would pass the next
    // check by itself.
    EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << what << ": " << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("MAXIMIZE"))) << what << ": " << actions.toStdString();
}

void TX11EndToEndTest::ExpectEnlargingUndone(const QString &window, const char *what)
{
    ExpectNoMaximize(window, what);
    for (const char *request : {"add,fullscreen", "add,maximized_vert,maximized_horz"})
        ExpectRequestUndone(window, request, what);
}

void TX11EndToEndTest::ExpectRequestUndone(const QString &window, const char *request, const char *what)
{
    const auto state = [&] {
        return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")});
    };
    // Taken before the request, as this is the place and size the frame has to come back to.
    const QRect frame = FrameGeometry(window);
    Run(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"), QString::fromLatin1(request)});
    // A second, harmless request serves as a marker. Once its state shows, the manager has come
    // past the first one; without it, an unchanged frame could just mean that the request had not
    // been handled yet.
    Run(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"), QStringLiteral("add,below")});
    EXPECT_TRUE(WaitFor([&] { return state().contains(QStringLiteral("_NET_WM_STATE_BELOW")); }))
        << what << ": the window manager took no request";
    QString last;
    EXPECT_TRUE(WaitFor([&] {
        last = state();
        return !last.contains(QStringLiteral("FULLSCREEN")) && !last.contains(QStringLiteral("MAXIMIZED"))
            && FrameGeometry(window) == frame;
    })) << what
        << " after " << request << ": " << last.toStdString() << ", frame at " << FrameGeometry(window).x() << ","
        << FrameGeometry(window).y() << " " << FrameGeometry(window).width() << "x" << FrameGeometry(window).height()
        << ", was " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // The marker is taken off and its end waited for, or the next call would find it already set
    // and not wait for its own request.
    Run(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"), QStringLiteral("remove,below")});
    EXPECT_TRUE(WaitFor([&] { return !state().contains(QStringLiteral("_NET_WM_STATE_BELOW")); }));
}
