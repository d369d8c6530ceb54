/*
 * Loads the compiled-in pictures for the art tests, either decoded to one pixel format or as raw
 * file bytes, and reduces pixels to RGB triples that can be compared within a tolerance and
 * printed in failure messages.
 */
#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

// The desktop icon's sizes, icons/lumaro-<size>.png.
inline constexpr int IconSizes[] = {LUMARO_ICON_SIZES};
inline std::string IconFile(int size) { return "icons/lumaro-" + std::to_string(size) + ".png"; }

// The pictures as the game receives them: through the compiled-in resources.
inline QImage LoadArt(const char *resource)
{
    return QImage(QString::fromLatin1(resource)).convertToFormat(QImage::Format_ARGB32);
}

inline QByteArray ReadArt(const QString &resource)
{
    QFile file(resource);
    // A resource that cannot be opened looks the same as an empty one, so callers must check the
    // size.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TColour {
    int R;
    int G;
    int B;

    static TColour Of(QRgb p) { return {qRed(p), qGreen(p), qBlue(p)}; }
    bool IsBlack() const { return R == 0 && G == 0 && B == 0; }
    // The largest difference in one channel, not the sum: (36,189,227) and (38,188,227) are 2
    // apart.
    int DistanceTo(TColour o) const { return std::max({std::abs(R - o.R), std::abs(G - o.G), std::abs(B - o.B)}); }
    int Sum() const { return R + G + B; }
    friend bool operator==(TColour, TColour) = default;
    friend std::ostream &operator<<(std::ostream &os, TColour c)
    {
        return os << '(' << c.R << ',' << c.G << ',' << c.B << ')';
    }
};

inline TColour PixelAt(const QImage &image, int x, int y) { return TColour::Of(image.pixel(x, y)); }
