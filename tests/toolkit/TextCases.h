#pragma once

#include "tests/toolkit/Pixels.h"
#include "tests/toolkit/TextCells.h"
#include "toolkit/TCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Texts as the canvas writes them, by whichever writer: the game's own, and
// the ones that find a writer's faults (kerning, ligatures, a character the
// face lacks, text off the picture's edges).
struct TTextCase {
    std::string Name;
    std::string Text;
    int32_t Height;
    int X;
    int Y;

    friend void PrintTo(const TTextCase &c, std::ostream *out) { *out << c.Name; }
};

inline const std::vector<TTextCase> TextCases = {{"Score", "1234", 20, 5, 3},
    {"NegativeScore", "-2147483648", 20, 2, 30}, {"Caption", "Game Over", -24, 10, 10},
    {"Heading", "===HIGH SCORES===", 20, 1, 1}, {"AccentedName", "Zo\xeb \xdcnter 1200", 20, 4, 20},
    {"KernedPairs", "AVAWAY To Ty", 28, 3, 5}, {"Ligatures", "fi ffl office", 16, 3, 5},
    {"SmallFace", "Go 42!", -11, 7, 7}, {"LargeFace", "Wg8", 40, 20, 4}, {"RunsOffTheRight", "2147483647", 20, 100, 20},
    {"StartsLeftAndAbove", "98765", 20, -9, -6}, {"NoGlyphInTheFace", "\x81 ok", 20, 5, 5}};

// The colours the text tests write in: ink on a sky, on a brush of red.
inline constexpr TColor TextSky {36, 189, 227};
inline constexpr TColor TextBrush {200, 30, 30};
inline constexpr TColor TextInk {20, 20, 220};

// The case's text written in ink on a picture of sky, width x height, with
// the given brush.
inline void WriteOnTheSky(TBitmap &picture, int width, int height, const TTextCase &c, TBrush brush)
{
    picture.SetSize(width, height);
    Paint(picture, [](int, int) { return TextSky; });
    TCanvas canvas(picture);
    canvas.Font = CellHigh(c.Height);
    canvas.Font.Color = TextInk;
    canvas.Brush = brush;
    canvas.TextOut(c.X, c.Y, c.Text);
}
