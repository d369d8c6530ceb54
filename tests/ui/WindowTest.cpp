/*
 * Drives a real TForm1 with mouse presses and menu clicks, then checks the game's global state,
 * the pixels of Image1 and the bytes of highscor.dat. The Window fixture gives each test its own
 * directory, an error recorder, a new form and a seeded random source; the other fixtures build on
 * it. A name prompt blocks the call that opens it, so a TPromptAnswerer has to exist before the
 * press or call that may end in one. Board, Score, HighScoreTable and the state flags are shared
 * with the game, and tests both read and set them directly.
 */
#include "game/GameState.h"
#include "game/Random.h"
#include "scores/CheckHighScore.h"
#include "scores/HighScoreFile.h"
#include "scores/THighScoreTables.h"
#include "tests/toolkit/qt/QtPixels.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/qt/QtForm.h"
#include "toolkit/qt/QtImage.h"
#include "toolkit/qt/QtMenu.h"
#include "toolkit/qt/ScreenText.h"
#include "tools/PlayTheGame.h"
#include "ui/Painting.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Brings pictures to one format, since QImage's == also tells images of different formats apart.
// The result is a value that later painting on the window does not change, so tests keep it as a
// snapshot.
QImage Picture(TImage *image) { return ImageOf(*image->Picture()).convertToFormat(QImage::Format_RGB32); }

// Answers the name prompt the way a player would, from a timer while the
// dialog runs its own loop. Records what the dialog showed.
class TPromptAnswerer {
public:
    enum class TWay { TypeAndEnter, Enter, Escape, CloseBox };

    // Starts polling at once, every 5 ms. A tick does nothing until a visible QInputDialog is the
    // active modal widget, so the answerer can be made long before the prompt and can answer
    // several prompts in turn. The typed text matters for TypeAndEnter alone.
    TPromptAnswerer(TWay way, QString typed = {})
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, way, typed] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            // Also passes over ticks while no prompt is open, so shown counts prompts and not
            // ticks.
            if (!dialog || !dialog->isVisible())
                return;
            ++shown;
            title = dialog->windowTitle();
            label = dialog->labelText();
            auto *field = dialog->findChild<QLineEdit *>();
            selected = field->selectedText();
            maxLength = field->maxLength();
            // Runs while the dialog is still open and unanswered, which lets a test take a
            // picture, save or end the prompt at that moment.
            if (onShow)
                onShow();
            switch (way) {
            case TWay::TypeAndEnter:
                // Typing replaces the selected default; an empty answer
                // takes a Backspace.
                field->selectAll();
                // keyClicks sends nothing for an empty string, so without this key the default
                // would stay in the field and be accepted.
                if (typed.isEmpty())
                    QTest::keyClick(field, Qt::Key_Backspace);
                QTest::keyClicks(field, typed);
                QTest::keyClick(field, Qt::Key_Return);
                break;
            case TWay::Enter:
                QTest::keyClick(field, Qt::Key_Return);
                break;
            case TWay::Escape:
                QTest::keyClick(field, Qt::Key_Escape);
                break;
            case TWay::CloseBox:
                dialog->close();
                break;
            }
        });
        timer_.start(5);
    }

    // The count covers the answerer's whole life; the other fields hold what the latest prompt
    // showed.
    int shown = 0;
    QString title, label, selected;
    int maxLength = 0;
    std::function<void()> onShow;

private:
    QTimer timer_;
};

// A fresh window in an empty working directory, with the error box replaced
// by a recorder.
class Window : public testing::Test {
protected:
    // The order matters. The form's constructor loads or creates highscor.dat in the working
    // directory and may report an error, so the directory and the error recorder come first. The
    // table is cleared beforehand, so any default names a test finds there come from the form's
    // start-up.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        SetErrorBoxHandler([this](const std::string &text) { errors_.append(ScreenText(text)); });
        HighScoreTable = {};
        form_ = std::make_unique<TForm1>();
        WidgetOf(*form_)->show();
        engine_.seed(42);
        // Gives 0 to n - 1, so n must be at least 1. The fixed seed repeats the same draws in each
        // run.
        SetRandomSource([this](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(engine_); });
    }

    // The form goes first because its destruction saves the high scores, which must still land in
    // the temporary directory and report to the recorder. The two handlers capture this fixture
    // and are removed before it dies. The error check comes last to include shut-down; a test that
    // expects an error has to clear errors_ itself.
    void TearDown() override
    {
        form_.reset();
        SetRandomSource({});
        SetErrorBoxHandler({});
        QDir::setCurrent(previousDir_);
        EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
    }

    // Through the window, as the windowing system delivers a press: Qt
    // picks the receiver.
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        // Takes x and y in Image1's coordinates and maps them to the window's, where the event is
        // sent. The window handle exists only once the form has been shown.
        const QPoint at = WidgetOf(*form_->Image1)->mapTo(WidgetOf(*form_), QPoint(x, y));
        QTest::mousePress(WidgetOf(*form_)->windowHandle(), button, Qt::NoModifier, at);
        QTest::mouseRelease(WidgetOf(*form_)->windowHandle(), button, Qt::NoModifier, at);
    }
    void PressCell(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        // Cells are 20 pixels wide and high, and the press hits the middle: column 3, row 4 gives
        // (70, 90).
        Press(col * 20 + 10, row * 20 + 10, button);
    }

    // Scans row by row from the top left and returns the first match, so repeated calls agree
    // while the board is unchanged. For i = 23 it looks at column 3, row 2. With no match it
    // returns (-1, -1).
    QPoint AnyCell(bool stone) const
    {
        for (int i = 0; i < 100; ++i)
            if ((Board(i % 10, i / 10) > 0) == stone)
                return {i % 10, i / 10};
        return {-1, -1};
    }

    // One move of a stone to an empty cell.
    void Move()
    {
        // A move packs a cell as column * 10 + row, so 37 is column 3, row 7. That is the other
        // way round from the index in AnyCell.
        const TMove move = AnyMove(SeenBoard());
        PressCell(move.From / 10, move.From % 10);
        PressCell(move.To / 10, move.To % 10);
    }

    // Plays by pressing cells until the game is over. The end may open the name prompt, so the
    // caller needs a live TPromptAnswerer or the prompt would wait without end. A failed ASSERT
    // here leaves this method, not the calling test.
    void PlayToTheEnd()
    {
        PlayTheGame([this](int32_t col, int32_t row) { PressCell(col, row); }, [] { return false; }, 2000);
        ASSERT_TRUE(GameOver);
    }

    QTemporaryDir dir_;
    QString previousDir_;
    QStringList errors_;
    std::unique_ptr<TForm1> form_;
    std::mt19937 engine_;
};

// --- the window's states ----------------------------------------------------

enum class TStep { New, Move, PlayToEnd, HighScores, FourColours, PressPanel };

// Steps run in order from a window that has just opened on the title. The four flags are what must
// hold after the last step.
struct TStateCase {
    const char *Name;
    std::vector<TStep> Steps;
    bool TitleShowing, GameOver, Banner, StonesEnabled;
};

void PrintTo(const TStateCase &c, std::ostream *os) { *os << c.Name; }

class WindowStates : public Window, public testing::WithParamInterface<TStateCase> {};

TEST_P(WindowStates, FlagsAndMenuFollowTheStateTable)
{
    // Needed for the rows that play to the end, where a name may be asked for.
    TPromptAnswerer answerer(TPromptAnswerer::TWay::Enter);
    for (TStep step : GetParam().Steps) {
        switch (step) {
        case TStep::New:
            form_->New1->Click();
            break;
        case TStep::Move:
            Move();
            break;
        case TStep::PlayToEnd:
            PlayToTheEnd();
            break;
        case TStep::HighScores:
            form_->HighScores1->Click();
            break;
        case TStep::FourColours:
            form_->N41->Click();
            break;
        // The board covers x 0 to 199, so x 250 lies in the panel to its right.
        case TStep::PressPanel:
            Press(250, 100);
            break;
        }
    }
    EXPECT_EQ(TitleShowing, GetParam().TitleShowing);
    EXPECT_EQ(GameOver, GetParam().GameOver);
    EXPECT_EQ(GameOverBanner, GetParam().Banner);
    EXPECT_EQ(form_->Stones1->Enabled(), GetParam().StonesEnabled);
}

// The Stones menu is enabled in the rows that end on the title or in a fresh game, and disabled
// from the first move until the next new game.
INSTANTIATE_TEST_SUITE_P(Transitions, WindowStates,
    testing::Values(TStateCase {"StartUpShowsTitle", {}, true, false, false, true},
        TStateCase {"PressOnTitleKeepsTitle", {TStep::PressPanel}, true, false, false, true},
        TStateCase {"HighScoresOnTitleKeepsTitle", {TStep::HighScores}, true, false, false, true},
        TStateCase {"NewGivesFreshGame", {TStep::New}, false, false, false, true},
        TStateCase {"ColourCountOnTitleStartsGame", {TStep::FourColours}, false, false, false, true},
        TStateCase {"FirstMoveGreysStones", {TStep::New, TStep::Move}, false, false, false, false},
        TStateCase {"PanelPressIsNoMove", {TStep::New, TStep::PressPanel}, false, false, false, true},
        TStateCase {"FullBoardFinishes", {TStep::New, TStep::PlayToEnd}, false, true, true, false},
        TStateCase {"NewAfterTheEnd", {TStep::New, TStep::PlayToEnd, TStep::New}, false, false, false, true}),
    [](const auto &info) { return std::string(info.param.Name); });

// --- the press dispatch ---------------------------------------------------

TEST_F(Window, PressOnTitleRestoresTitlePicture)
{
    const QImage title = Picture(form_->Image2);
    EXPECT_EQ(Picture(form_->Image1), title);
    // Covers the title with another picture; without this a press that did nothing would pass as
    // well.
    form_->HighScores1->Click();
    ASSERT_NE(Picture(form_->Image1), title);

    Press(50, 50, Qt::RightButton);

    EXPECT_EQ(Picture(form_->Image1), title);
    EXPECT_EQ(AnyCell(true), QPoint(-1, -1)) << "no game has started";
}

TEST_F(Window, PanelPressChangesNothingButRepaints)
{
    form_->New1->Click();
    // With a stone selected, the test also shows that a panel press keeps the selection. Both
    // AnyCell calls run before the press, so they name the same cell.
    PressCell(AnyCell(true).x(), AnyCell(true).y());
    const TBoard board = Board;
    const QImage shown = Picture(form_->Image1);
    // The high-score screen replaces the board on Image1, so the press has something to repaint.
    form_->HighScores1->Click();

    Press(250, 100);

    EXPECT_TRUE(Board == board);
    EXPECT_TRUE(StoneSelected);
    EXPECT_EQ(Picture(form_->Image1), shown);
}

struct TOutsideCase {
    const char *Name;
    int X, Y;
};

void PrintTo(const TOutsideCase &c, std::ostream *os) { *os << c.Name; }

class PressOutsideBoard : public Window, public testing::WithParamInterface<TOutsideCase> {};

// Positions like these arrive while another held button has captured the
// mouse; they must not reach the game.
TEST_P(PressOutsideBoard, OnlyRepaints)
{
    // A stone is selected first, so a position wrongly taken for a cell could move it or change
    // the selection, and the checks below would notice.
    form_->New1->Click();
    const QPoint stone = AnyCell(true);
    PressCell(stone.x(), stone.y());
    const TBoard board = Board;
    const QImage shown = Picture(form_->Image1);
    form_->HighScores1->Click();

    // Calls the handler directly, because Qt would not pick Image1 as the receiver of a press
    // outside it.
    form_->Image1MouseDown(GetParam().X, GetParam().Y);

    EXPECT_TRUE(Board == board);
    EXPECT_EQ(SelCol, stone.x());
    EXPECT_EQ(SelRow, stone.y());
    EXPECT_EQ(Picture(form_->Image1), shown);
}

// Each row sits past a different edge. Integer division alone would not catch the first two: -1 /
// 20 is 0, which looks like a valid column or row. Y 200 gives 200 / 20 = 10, the first row past
// the board, and x 400 lies beyond the 300 pixel wide picture.
INSTANTIATE_TEST_SUITE_P(Positions, PressOutsideBoard,
    testing::Values(TOutsideCase {"LeftOfBoard", -1, 50}, TOutsideCase {"AboveBoard", 50, -1},
        TOutsideCase {"BelowBoard", 50, 200}, TOutsideCase {"FarBelow", 10, 5000},
        TOutsideCase {"RightOfPicture", 400, 50}),
    [](const auto &info) { return std::string(info.param.Name); });

class OtherButtons : public Window, public testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(OtherButtons, SelectAndMoveLikeTheLeftButton)
{
    form_->New1->Click();
    // Both cells and the colour are read before the presses, since the move changes what AnyCell
    // would find.
    const QPoint from = AnyCell(true), to = AnyCell(false);
    const int colour = Board(from.x(), from.y());

    PressCell(from.x(), from.y(), GetParam());
    EXPECT_TRUE(StoneSelected);
    PressCell(to.x(), to.y(), GetParam());

    EXPECT_FALSE(form_->Stones1->Enabled()) << "the press moved a stone";
    EXPECT_EQ(Board(to.x(), to.y()), colour);
}

// The left button is a row too, as the reference. The names are the numeric values of the buttons.
INSTANTIATE_TEST_SUITE_P(Buttons, OtherButtons, testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton),
    [](const auto &info) { return std::to_string(int(info.param)); });

TEST_F(Window, DoubleClickIsTwoPresses)
{
    form_->New1->Click();
    const QPoint from = AnyCell(true), to = AnyCell(false);
    // Selected beforehand, so that the first press of the double click has a stone to move.
    PressCell(from.x(), from.y());

    // Through the window, as the windowing system delivers it: press,
    // release, then the second press as a double click.
    QTest::mouseDClick(WidgetOf(*form_)->windowHandle(), Qt::LeftButton, Qt::NoModifier,
        WidgetOf(*form_->Image1)->mapTo(WidgetOf(*form_), QPoint(to.x() * 20 + 5, to.y() * 20 + 5)));

    // The first press moved the stone there; the second selected it.
    EXPECT_FALSE(form_->Stones1->Enabled());
    EXPECT_TRUE(StoneSelected);
    EXPECT_EQ(SelCol, to.x());
    EXPECT_EQ(SelRow, to.y());
}

TEST_F(Window, AfterTheEndPressesOnlyRepaintWithCaption)
{
    TPromptAnswerer answerer(TPromptAnswerer::TWay::Enter);
    form_->New1->Click();
    PlayToTheEnd();
    const TBoard board = Board;
    const QImage final = Picture(form_->Image1);
    // During a game a press on a stone selects it, so StoneSelected staying false shows that the
    // press did not reach the game.
    const QPoint stone = AnyCell(true);
    form_->HighScores1->Click();

    PressCell(stone.x(), stone.y());

    EXPECT_TRUE(Board == board);
    EXPECT_FALSE(StoneSelected);
    EXPECT_EQ(Picture(form_->Image1), final);
    // Repaints the same board and score without the caption. If this picture equalled the final
    // one, the comparison above would have proved nothing about the caption.
    DrawBoard();
    DrawScore();
    EXPECT_NE(Picture(form_->Image1), final) << "the final picture carries the caption";
}

// --- the end of a game ------------------------------------------------------

// A board with two empty cells: moving one stone and dropping three fills it.
void AlmostFullBoard()
{
    // Uses colours 1 to 7 so that no two touching stones are alike: the sum grows by 1 along a
    // row, 2 down a column, and 3 or -1 along the diagonals, none of them a multiple of 7. Column
    // 5, row 5 gets 1 + 15 % 7 = 2, and in the corner at (9, 9) its neighbours are 4, 5 and 6, so
    // moving it there lines up nothing.
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row)
            Board(col, row) = 1 + (col + 2 * row) % 7;
    Board(0, 0) = 0;
    Board(9, 9) = 0;
    // The game keeps this count beside the board, so it has to agree with the 100 - 2 stones just
    // placed.
    OccupiedCount = 98;
}

TEST_F(Window, PromptOpensOverFinalBoardBeforeTheCaption)
{
    form_->New1->Click();
    AlmostFullBoard();
    // High enough for first place in the table for 7 colours, which makes the end of the game ask
    // for a name.
    Score = 77;
    QImage duringPrompt;
    TPromptAnswerer answerer(TPromptAnswerer::TWay::TypeAndEnter, QStringLiteral("Ann"));
    answerer.onShow = [&] { duringPrompt = Picture(form_->Image1); };

    // Moves the stone from the middle to the empty corner. The drops that follow fill the board,
    // and the second press returns only after the prompt has been answered.
    PressCell(5, 5);
    PressCell(9, 9);

    ASSERT_EQ(answerer.shown, 1);
    ASSERT_TRUE(GameOver);
    // Taken before DrawBoard paints over it. The lines below then rebuild both expected pictures
    // from the same final state, first without the caption and then with it.
    const QImage withCaption = Picture(form_->Image1);
    DrawBoard();
    DrawScore();
    const QImage plain = Picture(form_->Image1);
    DrawGameOverCaption();
    EXPECT_EQ(duringPrompt, plain) << "the prompt shows the final board and score, no caption";
    EXPECT_EQ(withCaption, Picture(form_->Image1)) << "the caption follows the prompt";
    EXPECT_NE(withCaption, plain);
    EXPECT_EQ(EntryName(HighScoreTable(7, 1)), "Ann");
    EXPECT_EQ(HighScoreTable(7, 1).Points, 77u);
}

// --- the name prompt ----------------------------------------------------------

struct TPromptCase {
    // Also becomes the test's name, so it has to be unique and made of letters and digits.
    const char *Name;
    TPromptAnswerer::TWay Way;
    const char *Typed;
    const char *Stored;
};

void PrintTo(const TPromptCase &c, std::ostream *os) { *os << c.Name; }

// The default table for 7 colours, the colours in play.
class PromptTables : public Window {
protected:
    void SetUp() override
    {
        // Runs first because the form it creates loads the tables from the file, which would
        // overwrite the entries set here.
        Window::SetUp();
        HighScoreTable = {};
        // Gives 50, 40, 30, 20 and 10 points from place 1 to place 5.
        for (int place = 1; place <= 5; ++place) {
            SetEntryName(HighScoreTable(7, place), "noone");
            HighScoreTable(7, place).Points = 60 - 10 * place;
        }
        // Selects the table that CheckHighScore compares with and enters into.
        ColourCount = 7;
    }
};

class NamePrompt : public PromptTables, public testing::WithParamInterface<TPromptCase> {};

TEST_P(NamePrompt, EntersTheAnswer)
{
    // Falls between 40 and 30, so the result takes place 3, the 30 moves to place 4 and the old 10
    // drops out.
    Score = 35;
    TPromptAnswerer answerer(GetParam().Way, QString::fromUtf8(GetParam().Typed));

    // Returns only when the prompt has closed, so everything the answerer recorded is complete
    // here.
    CheckHighScore();

    ASSERT_EQ(answerer.shown, 1);
    EXPECT_EQ(answerer.title, "You Got Highscore! - ENTER YOUR NAME");
    EXPECT_EQ(answerer.label, "ENTER YOUR NAME");
    EXPECT_EQ(answerer.selected, ">>!!!<<") << "the default text starts selected";
    EXPECT_EQ(answerer.maxLength, 255);
    EXPECT_EQ(EntryName(HighScoreTable(7, 3)), GetParam().Stored);
    EXPECT_EQ(HighScoreTable(7, 3).Points, 35u);
    EXPECT_EQ(HighScoreTable(7, 4).Points, 30u);
}

// Escape and closing the dialog store the default name just as Enter does, while an emptied field
// stores an empty name. In the last row the field takes all 30 characters, as its limit is 255;
// the cut to 24, a to x, happens when the name is stored.
INSTANTIATE_TEST_SUITE_P(Answers, NamePrompt,
    testing::Values(TPromptCase {"Typed", TPromptAnswerer::TWay::TypeAndEnter, "Zoe", "Zoe"},
        TPromptCase {"DefaultAccepted", TPromptAnswerer::TWay::Enter, "", ">>!!!<<"},
        TPromptCase {"Cancelled", TPromptAnswerer::TWay::Escape, "", ">>!!!<<"},
        TPromptCase {"Closed", TPromptAnswerer::TWay::CloseBox, "", ">>!!!<<"},
        TPromptCase {"Empty", TPromptAnswerer::TWay::TypeAndEnter, "", ""},
        TPromptCase {"ThirtyCharactersKeepTwentyFour", TPromptAnswerer::TWay::TypeAndEnter,
            "abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrstuvwx"}),
    [](const auto &info) { return std::string(info.param.Name); });

// An end of the session that never comes back to the open prompt (the
// display going away) enters the result as a termination request does,
// under the default name; the prompt's own answer, had it come, enters
// nothing more, and with no prompt open nothing is entered.
TEST_F(NamePrompt, ASessionCutShortEntersTheDefaultOnce)
{
    Score = 35;
    TPromptAnswerer answerer(TPromptAnswerer::TWay::TypeAndEnter, QStringLiteral("Zed"));
    // Ends the prompt's business while the dialog is still open. The answerer then goes on to type
    // Zed and press Enter, which is the late answer that must enter nothing.
    answerer.onShow = [] { EndTheOpenNamePrompt(); };

    CheckHighScore();

    ASSERT_EQ(answerer.shown, 1);
    EXPECT_EQ(EntryName(HighScoreTable(7, 3)), ">>!!!<<");
    EXPECT_EQ(HighScoreTable(7, 3).Points, 35u);
    // A second entry with 35 points would have pushed the 30 down to place 5.
    EXPECT_EQ(HighScoreTable(7, 4).Points, 30u) << "entered a second time";
    const THighScoreTables after = HighScoreTable;
    // No prompt is open any more, so this call must leave the tables as they are.
    EndTheOpenNamePrompt();
    EXPECT_EQ(HighScoreTable, after);
}

// Places 1..5 of the table for 7 colours as highscor.dat holds them.
std::vector<std::string> SevenColoursInTheFile()
{
    // Reads the file itself, not HighScoreTable, so a test can tell what was saved from what is in
    // memory. A file that cannot be opened gives a line of its own, which then shows up in the
    // failed comparison.
    QFile file(QStringLiteral("highscor.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return {"no file"};
    const QByteArray bytes = file.readAll();
    std::vector<std::string> lines;
    // An entry takes 32 bytes and a table five entries, 160 bytes. The tables for 4, 5 and 6
    // colours come first, so the one for 7 starts at 3 * 160 = 480. Place 5 ends at byte 640; a
    // shorter file gives only the places it holds in full.
    for (int32_t place = 1; place <= 5 && bytes.size() >= 480 + 32 * place; ++place) {
        THighScoreEntry entry;
        std::memcpy(&entry, bytes.constData() + 480 + 32 * (place - 1), 32);
        lines.push_back(HighScoreLine(entry));
    }
    return lines;
}

// Another game's save: the file with the table for 7 colours given.
void SaveSevenColoursAsAnotherGame(const std::vector<std::pair<std::string, uint32_t>> &table)
{
    // Expects a complete file to exist already, and five rows in the table, one for each place.
    // ReadWrite would create an absent file, which the size check then turns down. The tables for
    // other colour counts are written back unchanged.
    QFile file(QStringLiteral("highscor.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 1120);
    for (int32_t place = 1; place <= 5; ++place) {
        THighScoreEntry entry {};
        SetEntryName(entry, table[static_cast<size_t>(place - 1)].first);
        entry.Points = table[static_cast<size_t>(place - 1)].second;
        // Replaces 32 bytes with 32 bytes, so the file keeps its size.
        bytes.replace(480 + 32 * (place - 1), 32, reinterpret_cast<const char *>(&entry), 32);
    }
    // readAll has left the position at the end, where the write would append a second copy.
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), 1120);
}

struct TSavedWhileOpenCase {
    const char *Situation;
    // Saves made while the prompt is open.
    int Saves;
    TPromptAnswerer::TWay Way;
    const char *Typed;
    // The table for 7 colours that another game saves after those saves,
    // where one does.
    std::vector<std::pair<std::string, uint32_t>> OtherGame;
    // The table for 7 colours in the file after the save that follows the
    // prompt.
    std::vector<std::string> Saved;
};

void PrintTo(const TSavedWhileOpenCase &c, std::ostream *os) { *os << c.Situation; }

class NamePromptSaved : public PromptTables, public testing::WithParamInterface<TSavedWhileOpenCase> {};

// A save while the prompt is open (a browser's page being hidden, which the
// browser may throw away without a word) keeps the score in the file under
// the default name, as an end of the session would; the name the prompt
// ends with then takes that entry's place at the next save, once.
TEST_P(NamePromptSaved, KeepsTheScoreOnceAndTheNameTheyGiveLater)
{
    const TSavedWhileOpenCase &row = GetParam();
    // PromptTables has overwritten the tables since the form loaded them, so they are read from
    // the file again before the result is checked.
    LoadHighScores();
    Score = 35;
    TPromptAnswerer answerer(row.Way, QString::fromUtf8(row.Typed));
    std::vector<std::string> whileOpen;
    THighScoreTables tablesWhileOpen;
    // Saves first, then looks at the file and at the tables, all before the answerer types. The
    // file must hold the score under the default name while the tables in memory do not have it
    // yet.
    answerer.onShow = [&] {
        for (int save = 0; save < row.Saves; ++save)
            SaveHighScores();
        whileOpen = SevenColoursInTheFile();
        tablesWhileOpen = HighScoreTable;
    };

    CheckHighScore();
    ASSERT_EQ(answerer.shown, 1);
    EXPECT_EQ(whileOpen, (std::vector<std::string> {"noone 50", "noone 40", ">>!!!<< 35", "noone 30", "noone 20"}))
        << "the file while the prompt is open";
    EXPECT_EQ(EntryName(tablesWhileOpen(7, 3)), "noone") << "no table has the result before the prompt ends";
    // Comes after the prompt has ended but before this game saves again, so the next save meets a
    // file that has changed since its own last one.
    if (!row.OtherGame.empty())
        SaveSevenColoursAsAnotherGame(row.OtherGame);
    SaveHighScores();

    EXPECT_EQ(SevenColoursInTheFile(), row.Saved);
    // The entry under the default name has been replaced by now, so a second save must neither add
    // the result again nor rename another entry.
    SaveHighScores();
    EXPECT_EQ(SevenColoursInTheFile(), row.Saved) << "a second save";
}

// The 35 goes in between 40 and 30, and the old last entry of 10 drops out.
const std::vector<std::string> NamedZed = {"noone 50", "noone 40", "Zed 35", "noone 30", "noone 20"};

// In the row where Bob's 45 comes in, the entry under the default name has slid from place 3 to
// place 4, so the name has to follow the entry and not its old place. In the last row the entry is
// gone from the file, and the save has to put the 35 in again under the name given.
INSTANTIATE_TEST_SUITE_P(Saves, NamePromptSaved,
    testing::Values(
        TSavedWhileOpenCase {"NamedAfterTheSave", 1, TPromptAnswerer::TWay::TypeAndEnter, "Zed", {}, NamedZed},
        TSavedWhileOpenCase {"NamedAfterTwoSaves", 2, TPromptAnswerer::TWay::TypeAndEnter, "Zed", {}, NamedZed},
        TSavedWhileOpenCase {"CancelledAfterTheSave", 1, TPromptAnswerer::TWay::Escape, "", {},
            {"noone 50", "noone 40", ">>!!!<< 35", "noone 30", "noone 20"}},
        TSavedWhileOpenCase {"AnotherGameMovedTheEntryDown", 1, TPromptAnswerer::TWay::TypeAndEnter, "Zed",
            {{"noone", 50}, {"Bob", 45}, {"noone", 40}, {">>!!!<<", 35}, {"noone", 30}},
            {"noone 50", "Bob 45", "noone 40", "Zed 35", "noone 30"}},
        TSavedWhileOpenCase {"AnotherGameLostTheEntry", 1, TPromptAnswerer::TWay::TypeAndEnter, "Zed",
            {{"noone", 50}, {"noone", 40}, {"noone", 30}, {"noone", 20}, {"noone", 10}}, NamedZed}),
    [](const auto &info) { return std::string(info.param.Situation); });

TEST_F(NamePrompt, ScoreEqualToPlaceFiveAsksNothing)
{
    // Place 5 holds 60 - 10 * 5 = 10 points, and a result has to beat it; an equal one does not
    // count.
    Score = 10;
    const THighScoreTables before = HighScoreTable;
    TPromptAnswerer answerer(TPromptAnswerer::TWay::Enter);

    // The prompt runs inside CheckHighScore: had it opened, it would have
    // been answered before CheckHighScore returned.
    CheckHighScore();

    EXPECT_EQ(answerer.shown, 0);
    // One left open would be a prompt that does not wait for its answer.
    for (const QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<const QInputDialog *>(widget) && widget->isVisible()) << "a prompt left open";
    EXPECT_TRUE(HighScoreTable == before);
}

// --- the menu -----------------------------------------------------------------

TEST_F(Window, MenuItemsInOrderWithTheirStartState)
{
    // The ampersands only mark access keys, so they are removed before the captions are compared.
    QStringList bar, game, stones;
    for (QAction *a : BarOf(*form_->MainMenu1)->actions())
        bar << a->text().remove(u'&');
    for (QAction *a : ActionOf(*form_->Game1)->menu()->actions())
        game << a->text().remove(u'&');
    for (QAction *a : ActionOf(*form_->Stones1)->menu()->actions())
        stones << a->text().remove(u'&');
    EXPECT_EQ(bar, QStringList({"Game", "About"}));
    EXPECT_EQ(game, QStringList({"New", "High Scores", "Stones", "Exit"}));
    EXPECT_EQ(stones, QStringList({"10", "9", "8", "7", "6", "5", "4"}));
    EXPECT_TRUE(ActionOf(*form_->N101)->font().bold());
    // The two marks are separate: at the start the check mark is on 7, the colour count in play,
    // while bold belongs to 10.
    for (QAction *a : ActionOf(*form_->Stones1)->menu()->actions()) {
        EXPECT_EQ(a->isChecked(), a == ActionOf(*form_->N71)) << a->text().toStdString();
        EXPECT_EQ(a->font().bold(), a == ActionOf(*form_->N101));
        EXPECT_TRUE(a->shortcut().isEmpty());
    }
}

TEST_F(Window, EveryMenuHasDistinctAccessKeys)
{
    QList<QList<QAction *>> menus {BarOf(*form_->MainMenu1)->actions(), ActionOf(*form_->Game1)->menu()->actions(),
        ActionOf(*form_->Stones1)->menu()->actions(), ActionOf(*form_->About1)->menu()->actions()};
    for (const auto &menu : menus) {
        QSet<QChar> keys;
        for (QAction *item : menu) {
            const QString text = item->text();
            // Exactly one marker per caption, so the character after it is the access key.
            ASSERT_EQ(text.count(u'&'), 1) << text.toStdString();
            // Folded, because access keys ignore case: S and s in one menu would clash.
            const QChar key = text[text.indexOf(u'&') + 1].toCaseFolded();
            EXPECT_FALSE(keys.contains(key)) << text.toStdString();
            keys.insert(key);
        }
    }
}

TEST_F(Window, ColourCountChecksOnlyItsItemAndStartsGame)
{
    // Starts from 10, so the check mark must leave an item that a click has set, not just the one
    // set at start-up.
    form_->N101->Click();
    EXPECT_EQ(ColourCount, 10);
    form_->N41->Click();

    EXPECT_EQ(ColourCount, 4);
    EXPECT_FALSE(TitleShowing);
    for (QAction *a : ActionOf(*form_->Stones1)->menu()->actions())
        EXPECT_EQ(a->isChecked(), a == ActionOf(*form_->N41)) << a->text().toStdString();
    // Empty cells are 0 and pass too; no stone may have a colour above the new count.
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row)
            EXPECT_LE(Board(col, row), 4);
}

TEST_F(Window, StonesGreyedFromFirstMoveUntilNew)
{
    form_->New1->Click();
    Move();
    ASSERT_FALSE(form_->Stones1->Enabled());
    // The form's own flag is not enough: the Qt action behind the menu has to be greyed for the
    // player to see it.
    EXPECT_FALSE(ActionOf(*form_->Stones1)->menu()->menuAction()->isEnabled());

    form_->New1->Click();

    EXPECT_TRUE(form_->Stones1->Enabled());
}

// --- the high-score screen ------------------------------------------------------

TEST_F(Window, HighScoreScreenWritesYellowOverBlackShadow)
{
    // Known entries make the expected lines independent of the default file.
    HighScoreTable = {};
    for (int place = 1; place <= 5; ++place) {
        SetEntryName(HighScoreTable(7, place), "noone");
        HighScoreTable(7, place).Points = 60 - 10 * place;
    }
    form_->HighScores1->Click();
    const QImage screen = Picture(form_->Image1);
    const QImage background = Picture(form_->Image2);

    // The expected picture, written line by line as the player reads it.
    TBitmap expected;
    expected.SetSize(300, 200);
    TCanvas canvas(expected);
    canvas.CopyRect({0, 0, 300, 200}, form_->Image2->Canvas(), {0, 0, 300, 200});
    canvas.Font.Name = "MS Sans Serif";
    canvas.Font.Height = 20;
    // Leaves the background visible between the strokes, as a filled brush would paint a box
    // behind each line.
    canvas.Brush.Style = TBrushStyle::Clear;
    const char *lines[]
        = {"===HIGH SCORES===", "===FOR 7GEMS MODE===", "noone 50", "noone 40", "noone 30", "noone 20", "noone 10"};
    // Black goes first and yellow second, 2 pixels right and down, so yellow wins where they
    // overlap. Line i starts at y 20 + 20 * i, which puts the seventh at 140 in black and 142 in
    // yellow.
    for (auto [colour, d] : {std::pair {TColor {0, 0, 0}, 0}, std::pair {TColor {255, 255, 0}, 2}}) {
        canvas.Font.Color = colour;
        for (int i = 0; i < 7; ++i)
            canvas.TextOut(40 + d, 20 + 20 * i + d, lines[i]);
    }
    EXPECT_EQ(screen, ImageOf(expected).convertToFormat(QImage::Format_RGB32));

    // Checks the look without relying on the expected picture, which was drawn with the same
    // canvas calls.
    int yellow = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            if (screen.pixel(x, y) == qRgb(255, 255, 0)) {
                ++yellow;
                const QRgb below = screen.pixel(x - 2, y - 2);
                // The twin may itself be yellow, where another yellow stroke has covered the
                // black.
                EXPECT_TRUE(below == qRgb(0, 0, 0) || below == qRgb(255, 255, 0))
                    << "every yellow pixel has its black twin 2 up and left, at " << x << "," << y;
            } else if (screen.pixel(x, y) != background.pixel(x, y)) {
                // Text adds pure black and pure yellow and nothing between, so smoothed letter
                // edges would fail here.
                EXPECT_EQ(screen.pixel(x, y), qRgb(0, 0, 0));
            }
        }
    // With no yellow at all the loop above would have nothing to check.
    EXPECT_GT(yellow, 300);
}

// --- a long session of random play --------------------------------------------

// Thousands of presses with any button anywhere, double clicks and menu
// commands, checking after each that the window is in one of its four states
// and moved between them only as a player's action allows.
TEST_F(Window, SoakOfRandomPressesAndMenuCommands)
{
    // The state the test expects, followed beside the game: title, new game without a move, game
    // with a move, and full board.
    enum class TState { Title, Fresh, UnderWay, Finished };
    TPromptAnswerer answerer(TPromptAnswerer::TWay::TypeAndEnter, QStringLiteral("Soak"));
    // Separate from engine_, which feeds the game, so the player's choices and the game's draws do
    // not disturb each other. The fixed seed makes a failing event number repeatable.
    std::mt19937 hand(2026);
    TMenuItem *counts[] = {form_->N41, form_->N51, form_->N61, form_->N71, form_->N81, form_->N91, form_->N101};
    TState state = TState::Title;
    int finished = 0;
    // Empty tables, so that any game that scored at all asks for a name.
    HighScoreTable = {};

    for (int event = 0; event < 20000; ++event) {
        const TBoard board = Board;
        const int32_t score = Score;
        // Out of 1000 events, 900 are presses, 40 double clicks, 30 direct calls with positions
        // partly off the picture, 20 high-score screens, 5 new games and 5 changes of the colour
        // count. The checks below rely on 990 as the border: anything under it is no new game.
        const unsigned what = hand() % 1000;
        if (what < 900) {
            const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
            Press(static_cast<int>(hand() % 300), static_cast<int>(hand() % 200), buttons[hand() % 3]);
        } else if (what < 940) {
            const QPoint at(static_cast<int>(hand() % 300), static_cast<int>(hand() % 200));
            QTest::mouseDClick(WidgetOf(*form_)->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                WidgetOf(*form_->Image1)->mapTo(WidgetOf(*form_), at));
        } else if (what < 970) {
            // Positions a captured mouse reports: around and beyond the picture.
            form_->Image1MouseDown(static_cast<int>(hand() % 400) - 50, static_cast<int>(hand() % 300) - 50);
        } else if (what < 990) {
            form_->HighScores1->Click();
        } else if (what < 995) {
            form_->New1->Click();
            state = TState::Fresh;
        } else if (form_->Stones1->Enabled()) {
            // Tried only while the Stones menu is enabled, as a player cannot reach its items when
            // it is greyed.
            counts[hand() % 7]->Click();
            state = TState::Fresh;
        }
        const bool changed = !(Board == board) || Score != score;
        if (changed) {
            // A change on the title or after the end, by anything other than a menu command that
            // starts a game, fails here.
            ASSERT_TRUE(state == TState::Fresh || state == TState::UnderWay || what >= 990)
                << "only a move in a game or a new game changes the board, event " << event;
            // Below 990 the change came from a move, which leaves the game under way unless it
            // ended it. A new game has already set its state above.
            if (what < 990)
                state = GameOver ? TState::Finished : TState::UnderWay;
        }
        // Once a game is finished no press may change the board, so each game is counted at the
        // one event that ended it.
        finished += state == TState::Finished && changed;

        ASSERT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
        ASSERT_EQ(TitleShowing, state == TState::Title) << "event " << event;
        ASSERT_EQ(GameOver, state == TState::Finished) << "event " << event;
        ASSERT_EQ(GameOverBanner, state == TState::Finished) << "event " << event;
        ASSERT_EQ(form_->Stones1->Enabled(), state == TState::Title || state == TState::Fresh) << "event " << event;
        // A finished game starts anew with a chance of one in four per event. That leaves a few
        // events to hit the finished board, and saves waiting for the rare New among the random
        // commands.
        if (state == TState::Finished && hand() % 4 == 0) {
            form_->New1->Click();
            state = TState::Fresh;
        }
    }
    // These two guard the test itself: a session that never finished a game or met a prompt would
    // have passed without checking them.
    EXPECT_GT(finished, 3) << "the session should see several games to their end";
    EXPECT_GT(answerer.shown, 0) << "and a name entered";
}

// --- Help -----------------------------------------------------------------------

class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    // QDesktopServices calls this slot by the name given to setUrlHandler, which needs Q_OBJECT
    // above and the moc file included at the end.
    void open(const QUrl &url) { Opened.append(url); }
};

struct THelpCase {
    const char *Name;
    bool ReadmePresent;
};

void PrintTo(const THelpCase &c, std::ostream *os) { *os << c.Name; }

class Help : public Window, public testing::WithParamInterface<THelpCase> {};

TEST_P(Help, HandsReadmeToTheDesktopOnlyWhenItIsThere)
{
    // The temporary directory starts without a readme, so the Missing row has nothing to remove.
    if (GetParam().ReadmePresent) {
        QFile readme(QStringLiteral("readme.txt"));
        ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
        readme.write("How to play\n");
    }
    TUrlCatcher catcher;
    // Takes over file URLs, so the test records them and no desktop program opens.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

    form_->Help1->Click();

    // Done before the checks, since a failed ASSERT returns at once and would leave the handler
    // pointing at a destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    if (GetParam().ReadmePresent) {
        ASSERT_EQ(catcher.Opened.size(), 1);
        EXPECT_EQ(catcher.Opened[0], QUrl::fromLocalFile(QDir(dir_.path()).absoluteFilePath("readme.txt")));
    } else {
        EXPECT_TRUE(catcher.Opened.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Readme, Help, testing::Values(THelpCase {"Present", true}, THelpCase {"Missing", false}),
    [](const auto &info) { return std::string(info.param.Name); });

// --- start-up and shut-down -------------------------------------------------------

TEST_F(Window, StartCreatesDefaultFileAndExitSavesIntoIt)
{
    QFile file(QStringLiteral("highscor.dat"));
    // The form made in SetUp has already written the file: 7 tables of 5 entries of 32 bytes are
    // 1120 bytes.
    ASSERT_EQ(file.size(), 1120);
    ASSERT_EQ(EntryName(HighScoreTable(4, 1)), "noone");
    // Changes the tables in memory only; destroying the form below is what saves them.
    InsertHighScore(7, 99, "Kim");

    form_.reset();

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Byte 480 starts place 1 of the table for 7 colours, where 99 points belong. A name is stored
    // as a length byte and its characters: 03, then 4b 69 6d for Kim.
    EXPECT_EQ(bytes.mid(480, 4), QByteArray::fromHex("034b696d"));
}

TEST_F(Window, FailedLoadShowsErrorBoxAndGamePlays)
{
    // Destroyed before the file is cut short, because its closing save would write a complete file
    // over it.
    form_.reset();
    QFile file(QStringLiteral("highscor.dat"));
    // Far less than the 1120 bytes a load reads, so the new form runs past the end.
    ASSERT_TRUE(file.resize(100));

    form_ = std::make_unique<TForm1>();

    ASSERT_EQ(errors_, QStringList({"Read beyond end of file."}));
    // This error was expected; left in the list, it would fail the check in TearDown.
    errors_.clear();
    // SetUp showed only the first form, and presses need the window handle that showing creates.
    WidgetOf(*form_)->show();
    form_->New1->Click();
    Move();
    EXPECT_FALSE(form_->Stones1->Enabled());
}

} // namespace

#include "WindowTest.moc"
