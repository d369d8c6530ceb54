#pragma once

#include "TImage.h"

#include <QMainWindow>

// The game's one window. Its components are children of the window, which
// owns and deletes them.
class TForm1 : public QMainWindow {
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The play area: everything the player sees is painted into its picture,
    // which it gets at the first drawing.
    TImage *Image1;
    // Hidden: the background picture, read by the painters.
    TImage *Image2;
    // Hidden: the tile strip, read once by CutTiles.
    TImage *Image3;
};

// The window, from its creation to its destruction; the painters reach the
// pictures through it.
extern TForm1 *Form1;
