#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// The game's text as pictures: every character of Windows-1252 in the face
// the game carries (GameFace.h), drawn by Qt at each size the game writes
// text in, so that every platform writes the same pixels without a font
// engine of its own. Qt's text is reproduced exactly by putting each
// character's picture at its pen position rounded down, the pen moving by
// the characters' unrounded advances and Qt's kerning of each pair; only
// ligatures, which join letters into one picture, are not.

// The sizes the game writes text in, by the pixel size of their em.
std::vector<int> GlyphSizes();

struct TGlyphSheet {
    // One band of rows per size, smallest first; ink is white (1) on black
    // (0), every character of a band side by side in the order of its byte.
    QImage Picture;
    // Where each character lies in the picture and how far it moves the pen:
    // text, described in its first lines.
    QByteArray Table;
};

// Needs the face registered (RegisterGameFace).
TGlyphSheet DrawGlyphSheet();
