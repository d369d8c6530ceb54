#pragma once

#include <QFont>

// The face the game writes its text in, as Qt draws it: DejaVu Sans from
// the file the game carries (:/assets/fonts/DejaVuSans-1252.ttf), regular,
// unsmoothed (the face the game asks for, "MS Sans Serif", is a bitmap face,
// drawn crisp), with light hinting, which moves the outlines only
// vertically. Named, not left to the machine's font configuration.

// Registers the face with Qt's font database; false when it cannot be read.
// Needs the application object.
bool RegisterGameFace();

// The face at a pixel size (an em of that many pixels).
QFont GameFace(int pixelSize);

// The largest pixel size whose character cell (ascent plus descent) is at
// most cellHeight pixels high: a font asked for by its cell height.
int PixelSizeForCell(int cellHeight);
