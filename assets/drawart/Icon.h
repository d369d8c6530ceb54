#pragma once

#include <QImage>

// The program's icon, a grey gem like the stones, on a transparent background.
// At 32 x 32 it is a palette image of at most 16 colours with hard edges;
// larger sizes are smooth ARGB32.
QImage DrawIcon(int size);
