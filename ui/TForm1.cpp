/*
 * Builds the game window and turns menu choices and mouse presses into game calls followed by
 * repaints. The constructor creates the pictures and the menu before FormCreate, which cuts the
 * tiles, paints the title and loads the scores. From then on TitleShowing and GameOverBanner
 * decide what a press on the play area does and what is painted last. Starting a game clears both
 * flags, and the press that ends it sets the banner.
 */
#include "ui/TForm1.h"

#include "game/GameState.h"
#include "game/Random.h"
#include "game/Turn.h"
#include "scores/CheckHighScore.h"
#include "scores/HighScoreFile.h"
#include "scores/HighScoreScreen.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/ShellOpen.h"
#include "toolkit/Sleep.h"
#include "toolkit/TApplication.h"
#include "ui/Painting.h"
#include "ui/PlayArea.h"
#include "ui/Tiles.h"

#include <filesystem>

TForm1 *Form1 = nullptr;
bool TitleShowing;
bool GameOverBanner;

TForm1::TForm1()
{
    Form1 = this;
    SetCaption(TApplication::Title());

    image1_ = std::make_unique<TImage>(PlayArea.Width(), PlayArea.Height());
    Image1 = image1_.get();
    SetClientControl(*Image1);
    Image1->OnMouseDown = [this](int32_t X, int32_t Y) { RunHandler([&] { Image1MouseDown(X, Y); }); };

    CreateMenu();

    image2_ = std::make_unique<TImage>(PlayArea.Width(), PlayArea.Height());
    Image2 = image2_.get();
    AddHiddenControl(*Image2, 0, 0);
    Image2->LoadPicture(":/assets/background.bmp");

    image3_ = std::make_unique<TImage>(StripTileCount * CellSize, CellSize);
    Image3 = image3_.get();
    AddHiddenControl(*Image3, 35, 75);
    Image3->LoadPicture(":/assets/tiles.bmp");

    // Has to come before FormCreate, because CutTiles reads the strip through the pictures handed
    // over here.
    SetPlayAreaPictures(Image1, Image2, Image3);
    OnFirstFrame = [] { PrepareFonts(); };

    RunHandler([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    Hide();
    RunHandler([this] { FormDestroy(); });
    // A form created later would have taken over Form1, so the globals are cleared only if they
    // still belong to this one. The images are members and outlive this body, so the painters lose
    // their pointers before the pictures are freed.
    if (Form1 == this) {
        Form1 = nullptr;
        SetPlayAreaPictures(nullptr, nullptr, nullptr);
    }
}

TMenuItem *TForm1::AddItem(TMenuItem *menu, const char *caption, void (TForm1::*handler)())
{
    TMenuItem *item = menu->Add(caption);
    // The handler pointer is copied into the closure, but the form is held by address, so the item
    // must not be clicked once the form is gone.
    item->OnClick = [this, handler] { RunHandler([&] { (this->*handler)(); }); };
    return item;
}

void TForm1::CreateMenu()
{
    MainMenu1 = &Menu();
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

    // The initial check mark has to agree with the ColourCount of 7 that FormCreate sets.
    for (const auto &item : Stones1->Items())
        item->SetChecked(item.get() == N71);
    N101->SetDefault(true);
}

void TForm1::FormCreate()
{
    TitleShowing = true;
    GameOverBanner = false;
    // A given seed makes the random sequence repeatable from run to run.
    if (const std::optional<uint32_t> seed = TApplication::TestSeed())
        SeedRandom(*seed);
    else
        Randomize();
    ColourCount = 7;
    Image1->SetStretch(true);
    CutTiles();
    StoneSelected = false;
    ShowTitlePicture();
    // Comes last, so an error while loading leaves the tiles cut and the title already painted.
    LoadHighScores();
}

void TForm1::FormDestroy()
{
    SaveHighScores();
    Sleep(100);
}

void TForm1::Image1MouseDown(int32_t X, int32_t Y)
{
    if (!TitleShowing) {
        // The panel right of the board takes no moves.
        const bool onBoard = X >= 0 && X < BoardPixels && Y >= 0 && Y < BoardPixels;
        // The range test must precede the division, which rounds toward zero: an X of -1 would
        // otherwise land in column 0. After the game has ended, HandleBoardClick is no longer
        // called.
        if (!GameOver && onBoard && HandleBoardClick(X / CellSize, Y / CellSize)) {
            // The colour count stays fixed from the first accepted click until New1Click enables
            // the submenu again.
            Stones1->SetEnabled(false);
            DrawBoard();
            DrawScore();
            if (GameOver) {
                // Set before the prompt, so the caption still appears on later presses if
                // CheckHighScore fails.
                GameOverBanner = true;
                // The prompt opens over the final board, before the caption.
                CheckHighScore();
                // Where a session can end without a word (a browser's
                // page), the score just entered is kept at once.
                TApplication::KeepNow();
            }
        }
        // Repaints even when the press was no move, which also clears away a high score screen
        // left over the board.
        DrawBoard();
        DrawScore();
    }
    if (TitleShowing)
        ShowTitlePicture();
    // Painted last, since DrawBoard would cover the caption.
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
    // Stored before the click below, so the new game starts with the chosen count.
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
    // file shows nothing. The path goes to the shell as it was found: on
    // Windows a folder named outside ASCII survives no narrow string.
    const std::filesystem::path readme = std::filesystem::current_path() / "readme.txt";
    if (std::filesystem::is_regular_file(readme))
        ShellOpen(readme);
}

// Leaves both flags alone, so the next press paints the title or the board back over the list.
void TForm1::HighScores1Click() { PaintHighScoreScreen(Image1->Canvas(), Image2->Canvas(), ColourCount); }
