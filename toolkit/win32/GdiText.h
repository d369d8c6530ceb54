#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TBrush.h"
#include "toolkit/TFont.h"
#include "toolkit/TSize.h"

#include <cstdint>
#include <string>

// Text in the face a font names, written by GDI into a picture's own pixels:
// on Windows that has the face ("MS Sans Serif" is one of Windows' own), the
// game's text is Windows' text. Everywhere else the canvas writes the glyphs
// the game carries, and under Wine too: its faces stand in for Windows'
// own, and its text would differ from the other platforms'.

// Who writes a text: as the rule above says, or always GDI, or always the
// glyphs (for tests, which run under Wine).
enum class TTextWriter { Automatic, Gdi, Glyphs };
void ChooseTextWriter(TTextWriter writer);
// Whether GDI writes a font now.
bool GdiWrites(const TFont &font);

// Whether the program runs under Wine rather than on Windows itself.
bool RunsUnderWine();
// Whether GDI lists a face of that name among the system's.
bool SystemHasFace(const std::string &name);

// GDI's text and its cells, as TCanvas::TextOut and TextExtent have them:
// with a solid brush, the cells are filled with the brush colour.
void WriteGdiText(
    TBitmap &picture, int32_t x, int32_t y, const std::string &text, const TFont &font, const TBrush &brush);
TSize GdiTextExtent(const TFont &font, const std::string &text);
