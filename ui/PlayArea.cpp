/*
 * Keeps borrowed pointers to three images and hands out their canvases, which may be asked for
 * only while the pointers last set are non-null and their images alive.
 */
#include "ui/PlayArea.h"

#include "toolkit/TImage.h"

namespace {

TImage *playArea = nullptr;
TImage *background = nullptr;
TImage *tileStrip = nullptr;

} // namespace

void SetPlayAreaPictures(TImage *playAreaImage, TImage *backgroundImage, TImage *tileStripImage)
{
    playArea = playAreaImage;
    background = backgroundImage;
    tileStrip = tileStripImage;
}

TCanvas &PlayCanvas() { return playArea->Canvas(); }

TCanvas &BackgroundCanvas() { return background->Canvas(); }

TCanvas &TileStripCanvas() { return tileStrip->Canvas(); }
