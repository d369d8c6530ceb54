#pragma once

#include <cstdint>

class TCanvas;

// The table of one colour count over the background picture, each line
// written twice: black, then yellow 2 pixels right and down, which gives the
// letters a dark edge on their upper left. The picture stays until the play
// area is painted again. Leaves the canvas with a clear brush and a yellow
// font 20 pixels high.
void PaintHighScoreScreen(TCanvas &playArea, const TCanvas &background, int32_t count);
