/*
 * Paints the high-score table of one colour count over the background picture, in two passes of
 * the same text. The picture is copied first and so covers whatever the play area showed before.
 */
#include "scores/HighScoreScreen.h"

#include "scores/THighScoreTables.h"
#include "toolkit/TCanvas.h"

#include <string>

namespace {

constexpr int32_t Left = 40;
constexpr int32_t Top = 20;
constexpr int32_t LineHeight = 20;
constexpr int32_t ShadowOffset = 2;
constexpr TColor Shadow {0, 0, 0};
constexpr TColor Letters {255, 255, 0};

} // namespace

void PaintHighScoreScreen(TCanvas &playArea, const TCanvas &background, int32_t count)
{
    const TRect whole {0, 0, background.Picture().Width(), background.Picture().Height()};
    playArea.CopyRect(whole, background, whole);
    // The face stays as the canvas has it: the score's.
    playArea.Font.Height = LineHeight;
    // A filled text background in the second pass would cover the black letters of the first.
    playArea.Brush.Style = TBrushStyle::Clear;

    // The order matters: the yellow letters must land on top of the black ones.
    for (const auto &[colour, d] : {std::pair {Shadow, 0}, std::pair {Letters, ShadowOffset}}) {
        playArea.Font.Color = colour;
        playArea.TextOut(Left + d, Top + d, "===HIGH SCORES===");
        playArea.TextOut(Left + d, Top + LineHeight + d, "===FOR " + std::to_string(count) + "GEMS MODE===");
        // Place 1 starts at y = 20 + 20 * 2 = 60, place 5 at 140, plus d.
        for (int32_t place = 1; place <= PlaceCount; ++place)
            playArea.TextOut(Left + d, Top + LineHeight * (place + 1) + d, HighScoreLine(HighScoreTable(count, place)));
    }
}
