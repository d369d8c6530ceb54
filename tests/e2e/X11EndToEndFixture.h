#pragma once

#include "tests/e2e/EndToEndFixture.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <string>

// The game on the suite's X server, as a player meets it: xdotool for the
// player's hands and ImageMagick's import for the player's eyes. What is the
// same for every program that shows the game there, the Qt one and the
// Windows one under Wine, is here; how the game is started is the fixture's.
class TX11EndToEndTest : public TEndToEndTest {
protected:
    static constexpr int PlayWidth = 300;
    static constexpr int PlayHeight = 200;
    static inline const QString PromptName = QStringLiteral("^You Got Highscore! - ENTER YOUR NAME$");

    // Skips the test when the suite's X server did not start.
    void SetUp() override;
    // The window manager goes with the test.
    void TearDown() override;

    // The environment of the tools and, unless a fixture says otherwise, of
    // the game: the suite's display.
    virtual QProcessEnvironment Environment() const;
    virtual QProcessEnvironment GameEnvironment() const { return Environment(); }
    // What a fixture knows of a game that shows no window.
    virtual std::string WhyNoWindow() const { return {}; }

    QString Xdotool(const QStringList &args) { return Run(QStringLiteral("xdotool"), args); }

    QStringList VisibleWindows(const QString &name = QStringLiteral("^Lumaro$"));

    // A shown window named Lumaro that is not the game's window: the error box.
    QString ErrorBox();

    // The outermost window around window, below the root: the window
    // manager's frame, or window itself where there is none.
    QRect FrameGeometry(const QString &window);
    // Where window itself is on the screen, and its size.
    QRect Geometry(const QString &window);

    // A tool's standard output, once it has ended.
    QString Run(const QString &program, const QStringList &args);

    // Starts the game in the test's own empty directory and waits for its
    // first window.
    QString Start();

    QSize WindowSize(const QString &window);

    QImage Screenshot(const QString &window);

    // The play area fills the client area below the menu bar; in device
    // pixels, scale_ times the picture's size.
    QImage PlayArea(const QString &window);

    int MenuBarHeight(const QString &window) { return WindowSize(window).height() - PlayHeight * scale_; }

    // Gives window the keyboard, then types.
    void Key(const QString &window, const QString &keys);

    // Types to whoever has the keyboard: an open menu holds it.
    void Type(const QString &keys);

    // The game's shown windows without a name: its open menus.
    QStringList OpenMenus();

    // Opens a menu of the bar by its access key and, once it is shown,
    // chooses an item by its own. What the item does, the caller waits for.
    void Menu(const QString &window, const QString &menuKey, const QString &itemKey);

    // Clicks the last device pixel of picture pixel (x, y): (2x + 1, 2y + 1)
    // at a scale of 2.
    void ClickPlayArea(const QString &window, int x, int y);

    QImage Tile(int t) const { return tiles_.copy(20 * t, 0, 20, 20); }

    // Cells that show anything but the empty tile.
    QList<QPoint> StoneCells(const QImage &play) const;

    // The colour (1..10) of the stone that a 20 x 20 picture shows on any
    // ground, 0 for an empty cell, -1 for anything else.
    int Colour(const QImage &cell) const;

    // The board as the player sees it, cell (col, row) at 10 * col + row.
    std::array<int, 100> Board(const QImage &play) const;

    std::array<int, 3> Preview(const QImage &play) const;

    // No run can form in the next turn when no colour has five stones on
    // the board and in the preview together.
    bool NoRunPossible(const QImage &play) const;

    // Clicks a cell and waits until the play area no longer shows before.
    QImage ClickCell(const QString &window, int cell, const QImage &before);

    // Plays a game to its end with at least one run removed, so that it
    // qualifies for tables whose scores are all 0, and returns the name
    // prompt. While no run has been removed, it gathers the stones of one
    // colour into five cells of a row; then it fills the board.
    QString PlayToThePrompt(const QString &window);

    // The title picture, at a scale of 1.
    void WaitForTheTitle(const QString &window);

    void WaitForANewGame(const QString &window);

    // What a first start in an empty directory shows and writes: the title
    // picture over the whole play area and the default high-score file.
    void ExpectTheFirstStart(const QString &window);

    // Return closes the box of a failed load; the game's window opens after
    // it, shows the title and starts a new game.
    void CloseTheBoxAndPlay(const QString &box);

    // Starts openbox on the suite's display, placing new windows under the
    // pointer, which waits in the top left corner: a window in the centre is
    // one the game put there. It frames windows with a title bar and sends
    // the close message of a frame's close box.
    void StartWindowManager();

    // The frame's offset from the centre of the screen, once the window is
    // framed and the frame lies on the centre, or at the wait's limit.
    QPoint OffsetFromTheCentre(const QString &window, const char *what);

    // Expects the window manager to offer no maximize for window.
    void ExpectNoMaximize(const QString &window, const char *what);
    // Expects no maximize offered, then asks the window manager to make
    // window fullscreen, then to maximize it, and expects each request
    // undone.
    void ExpectEnlargingUndone(const QString &window, const char *what);
    // Hands the window manager a change of window's state ("add,fullscreen")
    // and expects it undone: the window back in its frame, at its size and
    // place. The manager takes requests in order, so a request for "below"
    // after it shows when the manager has made it; Wine, which hands the
    // manager the states it keeps ("above" among them) whenever the program
    // moves a window, keeps no "below".
    void ExpectRequestUndone(const QString &window, const char *request, const char *what);

    // The root window names the manager's check window, and that window,
    // alive, names itself: a manager that has gone leaves the root's
    // property behind, naming a window that no longer exists.
    bool ManagerRuns();

    int scale_ = 1;
    QProcess wm_;
};
