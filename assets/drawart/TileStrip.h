#pragma once

#include <QImage>

// The 240 x 20 strip of twelve tiles: the empty cell, the selection marker,
// then the gems of stone colours 1 to 10.
QImage DrawTileStrip();
