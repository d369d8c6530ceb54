#pragma once

#include "assets/drawart/TRgb.h"

#include <QImage>

// The two opaque cell tiles: a radial blend from `edge` at the sides of the
// 20 x 20 square to `centre` in its middle, drawn at column `left` of the strip.
void DrawCellTile(QImage &strip, int left, TRgb edge, TRgb centre, double falloff);
