/*
 * Measures a text by asking a canvas on an empty scratch bitmap, so nothing is drawn.
 */
#include "tests/toolkit/TextCells.h"

#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"

TCells CellsOf(const TFont &font, const std::string &text)
{
    TBitmap scratch;
    TCanvas canvas(scratch);
    canvas.Font = font;
    const TSize cells = canvas.TextExtent(text);
    return {cells.Width, cells.Height};
}
