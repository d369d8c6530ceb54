#include "toolkit/TCanvas.h"
#include "toolkit/TFont.h"

#include <algorithm>
#include <cstdlib>

void PrepareFont(const TFont &font, const std::string &characters)
{
    // Roomy enough for the whole text: a platform may skip the drawing that a
    // picture clips away, and with it the work to be done here.
    const int32_t side = 2 * std::max(std::abs(font.Height), 1);
    TBitmap scratch;
    scratch.SetSize(side * static_cast<int32_t>(characters.size()), side);
    TCanvas canvas(scratch);
    canvas.Font = font;
    canvas.TextOut(0, 0, characters);
}
