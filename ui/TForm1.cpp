#include "ui/TForm1.h"

#include "game/GameState.h"
#include "game/Random.h"
#include "game/Turn.h"
#include "scores/CheckHighScore.h"
#include "scores/HighScoreFile.h"
#include "scores/HighScoreScreen.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/TApplication.h"
#include "toolkit/qt/QtImage.h"
#include "toolkit/qt/QtMenu.h"
#include "ui/Painting.h"
#include "ui/PlayArea.h"
#include "ui/Tiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLayout>
#include <QThread>
#include <QTimer>
#include <QUrl>

TForm1 *Form1 = nullptr;
bool TitleShowing;
bool GameOverBanner;

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
{
    Form1 = this;
    setWindowTitle(QString::fromStdString(TApplication::Title()));

    image1_ = std::make_unique<TImage>(PlayArea.Width(), PlayArea.Height());
    Image1 = image1_.get();
    setCentralWidget(WidgetOf(*Image1));
    Image1->OnMouseDown = [this](int32_t X, int32_t Y) { RunHandler([&] { Image1MouseDown(X, Y); }); };

    CreateMenu();

    image2_ = std::make_unique<TImage>(PlayArea.Width(), PlayArea.Height());
    Image2 = image2_.get();
    WidgetOf(*Image2)->setParent(this);
    WidgetOf(*Image2)->move(0, 0);
    Image2->LoadPicture(":/assets/background.bmp");
    WidgetOf(*Image2)->hide();

    image3_ = std::make_unique<TImage>(StripTileCount * CellSize, CellSize);
    Image3 = image3_.get();
    WidgetOf(*Image3)->setParent(this);
    WidgetOf(*Image3)->move(35, 75);
    Image3->LoadPicture(":/assets/tiles.bmp");
    WidgetOf(*Image3)->hide();

    SetPlayAreaPictures(Image1, Image2, Image3);
    WidgetOf(*Image1)->installEventFilter(this);

    // The client area is the play area, and the frame cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    RunHandler([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    hide();
    RunHandler([this] { FormDestroy(); });
    if (Form1 == this) {
        Form1 = nullptr;
        SetPlayAreaPictures(nullptr, nullptr, nullptr);
    }
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    static constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (windowState() & Enlarged))
        // Not from inside the change the window manager is making.
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Enlarged); });
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == WidgetOf(*Image1) && event->type() == QEvent::Paint) {
        WidgetOf(*Image1)->removeEventFilter(this);
        // Once the first frame is on the screen, not before it.
        QTimer::singleShot(0, this, [] { PrepareFonts(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

TMenuItem *TForm1::AddItem(TMenuItem *menu, const char *caption, void (TForm1::*handler)())
{
    TMenuItem *item = menu->Add(caption);
    item->OnClick = [this, handler] { RunHandler([&] { (this->*handler)(); }); };
    return item;
}

void TForm1::CreateMenu()
{
    mainMenu_ = MainMenuOf(*this);
    MainMenu1 = mainMenu_.get();
    Game1 = MainMenu1->Add("Game");
    New1 = AddItem(Game1, "New", &TForm1::New1Click);
    HighScores1 = AddItem(Game1, "High Scores", &TForm1::HighScores1Click);
    Stones1 = Game1->AddSubmenu("Stones");
    N101 = AddItem(Stones1, "10", &TForm1::N101Click);
    N91 = AddItem(Stones1, "9", &TForm1::N91Click);
    N81 = AddItem(Stones1, "8", &TForm1::N81Click);
    N71 = AddItem(Stones1, "7", &TForm1::N71Click);
    N61 = AddItem(Stones1, "6", &TForm1::N61Click);
    N51 = AddItem(Stones1, "5", &TForm1::N51Click);
    N41 = AddItem(Stones1, "4", &TForm1::N41Click);
    Exit1 = AddItem(Game1, "Exit", &TForm1::Exit1Click);
    About1 = MainMenu1->Add("About");
    Help1 = AddItem(About1, "Help", &TForm1::Help1Click);

    for (const auto &item : Stones1->Items())
        item->SetChecked(item.get() == N71);
    N101->SetDefault(true);
}

void TForm1::FormCreate()
{
    TitleShowing = true;
    GameOverBanner = false;
    Randomize();
    ColourCount = 7;
    Image1->SetStretch(true);
    CutTiles();
    StoneSelected = false;
    ShowTitlePicture();
    LoadHighScores();
}

void TForm1::FormDestroy()
{
    SaveHighScores();
    QThread::msleep(100);
}

void TForm1::Image1MouseDown(int32_t X, int32_t Y)
{
    if (!TitleShowing) {
        // The panel right of the board takes no moves.
        const bool onBoard = X >= 0 && X < BoardPixels && Y >= 0 && Y < BoardPixels;
        if (!GameOver && onBoard && HandleBoardClick(X / CellSize, Y / CellSize)) {
            Stones1->SetEnabled(false);
            DrawBoard();
            DrawScore();
            if (GameOver) {
                GameOverBanner = true;
                // The prompt opens over the final board, before the caption.
                CheckHighScore();
            }
        }
        DrawBoard();
        DrawScore();
    }
    if (TitleShowing)
        ShowTitlePicture();
    if (GameOverBanner)
        DrawGameOverCaption();
}

void TForm1::New1Click()
{
    TitleShowing = false;
    GameOverBanner = false;
    NewGame();
    DrawBoard();
    DrawScore();
    Stones1->SetEnabled(true);
}

void TForm1::ChooseColourCount(int32_t count, TMenuItem *item)
{
    ColourCount = count;
    for (TMenuItem *other : {N41, N51, N61, N71, N81, N91, N101})
        other->SetChecked(other == item);
    New1->Click();
}

void TForm1::N41Click() { ChooseColourCount(4, N41); }
void TForm1::N51Click() { ChooseColourCount(5, N51); }
void TForm1::N61Click() { ChooseColourCount(6, N61); }
void TForm1::N71Click() { ChooseColourCount(7, N71); }
void TForm1::N81Click() { ChooseColourCount(8, N81); }
void TForm1::N91Click() { ChooseColourCount(9, N91); }
void TForm1::N101Click() { ChooseColourCount(10, N101); }

void TForm1::Exit1Click() { TApplication::Terminate(); }

void TForm1::Help1Click()
{
    // Looked up in the working directory, like the score file. A missing
    // file shows nothing.
    const QString readme = QDir::current().absoluteFilePath(QStringLiteral("readme.txt"));
    if (QFileInfo(readme).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(readme));
}

void TForm1::HighScores1Click() { PaintHighScoreScreen(Image1->Canvas(), Image2->Canvas(), ColourCount); }
