#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// A Windows icon file (.ico) holding the given square pictures, 1 to 256
// pixels, in the order given. A palette picture of at most 16 colours is kept
// as a 16-colour bitmap, so that Windows shows exactly those colours; a
// 256-pixel picture as PNG, the form Windows reads for its large icons; any
// other as a 32-bit bitmap with alpha. Pixels with an alpha below 128 are set
// in the bitmap's mask as well, for the places that draw icons without alpha.
// An empty array means a picture outside those bounds.
QByteArray EncodeIco(const QList<QImage> &pictures);
