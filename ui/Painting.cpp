#include "ui/Painting.h"

#include "game/GameState.h"
#include "toolkit/TCanvas.h"
#include "toolkit/TFont.h"
#include "ui/PlayArea.h"
#include "ui/Tiles.h"

#include <string>

namespace {

constexpr TColor White {255, 255, 255};
constexpr TColor Black {0, 0, 0};

// Preview slot k (1..3) is at (PreviewLeft + CellSize * k, PreviewTop).
constexpr int32_t PreviewLeft = SidePanel.Left;
constexpr int32_t PreviewTop = CellSize;
constexpr TRect ScoreBox {220, 55, 300, 75};

// The face the game asks for; the toolkit stands a similar one in where a
// machine lacks it.
const char *const FaceName = "MS Sans Serif";
// A cell height: the whole character cell is as high as the score box.
constexpr int32_t ScoreFontHeight = ScoreBox.Height();
constexpr int32_t CaptionFontPoints = 18;
constexpr int32_t CaptionX = 40;
constexpr int32_t CaptionY = 80;

} // namespace

void DrawBoard()
{
    TCanvas &canvas = PlayCanvas();
    canvas.Brush.Color = White;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.FillRect(PlayArea);
    canvas.CopyRect(SidePanel, BackgroundCanvas(), SidePanel);

    for (int32_t c = 0; c < BoardSize; ++c)
        for (int32_t r = 0; r < BoardSize; ++r)
            canvas.Draw(CellSize * c, CellSize * r, *EmptyTile);
    if (StoneSelected)
        canvas.Draw(CellSize * SelCol, CellSize * SelRow, *MarkerTile);
    for (int32_t c = 0; c < BoardSize; ++c)
        for (int32_t r = 0; r < BoardSize; ++r)
            if (Board(c, r) != 0)
                canvas.Draw(CellSize * c, CellSize * r, *StoneTiles[Board(c, r)]);

    for (int32_t k = 1; k <= PreviewLength; ++k)
        if (NextStones[k - 1] != 0)
            canvas.Draw(PreviewLeft + CellSize * k, PreviewTop, *StoneTiles[NextStones[k - 1]]);
}

void DrawScore()
{
    TCanvas &canvas = PlayCanvas();
    canvas.FillRect(ScoreBox);
    canvas.Font.Name = FaceName;
    canvas.Font.Height = ScoreFontHeight;
    canvas.Font.Color = Black;
    // Not clipped to the box: a long score runs on to the picture's edge.
    canvas.TextOut(ScoreBox.Left, ScoreBox.Top, std::to_string(Score));
}

void ShowTitlePicture() { PlayCanvas().CopyRect(PlayArea, BackgroundCanvas(), PlayArea); }

void DrawGameOverCaption()
{
    TCanvas &canvas = PlayCanvas();
    canvas.Font.Name = FaceName;
    canvas.Font.SetSize(CaptionFontPoints);
    canvas.Font.Color = White;
    canvas.Brush.Color = Black;
    canvas.TextOut(CaptionX, CaptionY, "Game Over");
}

void PrepareFonts()
{
    TFont score;
    score.Name = FaceName;
    score.Height = ScoreFontHeight;
    PrepareFont(score, "0123456789");
}
