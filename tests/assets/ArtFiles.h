#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <ostream>

// The pictures as the game receives them: through the compiled-in resources.
inline QImage LoadArt(const char* resource)
{
    return QImage(QString::fromLatin1(resource)).convertToFormat(QImage::Format_ARGB32);
}

inline QByteArray ReadArt(const QString& resource)
{
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Colour {
    int r;
    int g;
    int b;

    static Colour Of(QRgb p) { return {qRed(p), qGreen(p), qBlue(p)}; }
    bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
    int DistanceTo(Colour o) const
    {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
    int Sum() const { return r + g + b; }
    friend bool operator==(Colour, Colour) = default;
    friend std::ostream& operator<<(std::ostream& os, Colour c)
    {
        return os << '(' << c.r << ',' << c.g << ',' << c.b << ')';
    }
};

inline Colour PixelAt(const QImage& image, int x, int y) { return Colour::Of(image.pixel(x, y)); }
