#pragma once

#include "toolkit/TFont.h"

#include <cstdint>
#include <string>

// The character cells that a text takes where a canvas writes it in the
// font: the advance of the whole text and the face's ascent plus descent.
struct TCells {
    int32_t Width = 0;
    int32_t Height = 0;
};

TCells CellsOf(const TFont &font, const std::string &text);

// A font of the default face whose Height is the given one.
inline TFont CellHigh(int32_t height)
{
    TFont font;
    font.Height = height;
    return font;
}
