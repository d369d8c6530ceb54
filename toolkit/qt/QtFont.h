#pragma once

#include "toolkit/TFont.h"

#include <QFont>

// The Qt font that writes a TFont: the named face, or DejaVu Sans, which the
// game carries, where the machine lacks it, in regular weight and style and
// without smoothing (the faces the game asks for are bitmap faces, drawn
// crisp). Qt sizes fonts by their em, so a cell height becomes the largest
// pixel size whose ascent plus descent fits it.
QFont MatchFont(const TFont &font);
