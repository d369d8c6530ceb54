#pragma once

#include <QImage>

// The program's icon, a grey gem like the stones, on a transparent background.
// Up to 32 x 32 it is a palette image of at most 16 colours with hard edges,
// from 256 up the 32 x 32 one enlarged in whole blocks; the sizes between are
// smooth ARGB32.
QImage DrawIcon(int size);
