#include "TForm1.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    Form1 = this;

    Image1 = new TImage(300, 200, this);
    setCentralWidget(Image1);

    Image2 = new TImage(300, 200, this);
    Image2->move(0, 0);
    Image2->LoadPicture(":/assets/background.bmp");
    Image2->hide();

    Image3 = new TImage(240, 20, this);
    Image3->move(35, 75);
    Image3->LoadPicture(":/assets/tiles.bmp");
    Image3->hide();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}
