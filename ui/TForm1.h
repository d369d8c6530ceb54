#pragma once

#include "toolkit/TForm.h"
#include "toolkit/TImage.h"
#include "toolkit/TMainMenu.h"
#include "toolkit/TMenuItem.h"

#include <cstdint>
#include <memory>

// The game's one window. It owns its components. Every handler runs under
// RunHandler: an error is shown in the error box and the window goes on.
class TForm1 : public TForm {
public:
    // Runs FormCreate once the components exist, before the window is shown.
    TForm1();
    // Hides the window, then runs FormDestroy.
    ~TForm1() override;

    // The play area: everything the player sees is painted into its picture,
    // which it gets at the first drawing.
    TImage *Image1;
    TMainMenu *MainMenu1;
    // Menu items. A submenu's item is the one that opens it: disabling
    // Stones1 greys it and keeps its submenu shut.
    TMenuItem *Game1, *New1, *Exit1, *Stones1;
    TMenuItem *N71, *N61, *N51, *N41;
    TMenuItem *About1, *HighScores1, *Help1;
    TMenuItem *N81, *N91, *N101;
    // Hidden: the background picture, read by the painters.
    TImage *Image2;
    // Hidden: the tile strip, read once by CutTiles.
    TImage *Image3;

    void FormCreate();
    void FormDestroy();
    void Image1MouseDown(int32_t X, int32_t Y);
    void New1Click();
    void N41Click();
    void N51Click();
    void N61Click();
    void N71Click();
    void N81Click();
    void N91Click();
    void N101Click();
    void Exit1Click();
    void Help1Click();
    void HighScores1Click();

private:
    void CreateMenu();
    void ChooseColourCount(int32_t count, TMenuItem *item);
    TMenuItem *AddItem(TMenuItem *menu, const char *caption, void (TForm1::*handler)());

    std::unique_ptr<TImage> image1_, image2_, image3_;
};

// The window, from its creation to its destruction.
extern TForm1 *Form1;

// True from start-up until the first New: a press only restores the title.
extern bool TitleShowing;
// True from the end of a game until the next New: every press ends with the
// "Game Over" caption. Never true together with TitleShowing.
extern bool GameOverBanner;
