/*
 * Packs square pictures into one icon file held in memory. EncodeIco first encodes each picture,
 * as a PNG at 256 pixels and as a bitmap with a mask below that, because the directory that comes
 * first in the file needs the finished sizes. It then writes the directory and appends the encoded
 * pictures in the same order. One picture that is refused or fails to encode makes the whole
 * result empty.
 */
#include "assets/drawart/IcoFile.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageWriter>

namespace {

constexpr int MaxSize = 256;
constexpr int PaletteColours = 16;
constexpr quint32 InfoHeaderBytes = 40;
constexpr quint32 DirectoryBytes = 6;
constexpr quint32 EntryBytes = 16;

bool Is16Colour(const QImage &picture)
{
    return picture.format() == QImage::Format_Indexed8 && picture.colorCount() <= PaletteColours;
}

// Rounds a row up to whole 32-bit words: 20 pixels take 12 bytes at 4 bits each and 4 bytes at 1
// bit.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

bool Masked(const QImage &picture, int x, int y) { return qAlpha(picture.pixel(x, y)) < 128; }

// The bitmap form of a picture: BITMAPINFOHEADER with the height counting
// the picture and its mask, the palette, the colour rows and the mask rows,
// both bottom-up.
QByteArray EncodeDib(const QImage &picture)
{
    const bool sixteen = Is16Colour(picture);
    const int bits = sixteen ? 4 : 32;
    const int n = picture.width();
    const int colourRow = RowBytes(n, bits);
    const int maskRow = RowBytes(n, 1);
    const QImage argb = sixteen ? picture : picture.convertToFormat(QImage::Format_ARGB32);

    QByteArray dib;
    QDataStream out(&dib, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << InfoHeaderBytes << qint32(n) << qint32(2 * n) << quint16(1) << quint16(bits) << quint32(0)
        << quint32((colourRow + maskRow) * n) << qint32(0) << qint32(0) << quint32(sixteen ? PaletteColours : 0)
        << quint32(0);

    if (sixteen) {
        // A masked pixel's colour is black, so that the mask and the colour
        // together leave the screen as it was.
        for (int i = 0; i < PaletteColours; ++i) {
            // The header announces 16 entries, so a shorter colour table is filled up with black;
            // otherwise the pixel rows would start too early.
            const QRgb c = i < picture.colorCount() ? picture.color(i) : 0;
            const bool clear = qAlpha(c) < 128;
            out << quint8(clear ? 0 : qBlue(c)) << quint8(clear ? 0 : qGreen(c)) << quint8(clear ? 0 : qRed(c))
                << quint8(0);
        }
    }
    for (int y = n - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < n; ++x) {
            if (sixteen) {
                const int index = picture.pixelIndex(x, y);
                // Two pixels share a byte, the left one in the high half: indices 3 and 10 give
                // 0x3A.
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
            } else {
                const QRgb p = argb.pixel(x, y);
                row[4 * x] = static_cast<char>(qBlue(p));
                row[4 * x + 1] = static_cast<char>(qGreen(p));
                row[4 * x + 2] = static_cast<char>(qRed(p));
                row[4 * x + 3] = static_cast<char>(qAlpha(p));
            }
        }
        // Raw writing adds no length prefix, which streaming the QByteArray itself would put
        // before the data.
        out.writeRawData(row.constData(), colourRow);
    }
    for (int y = n - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < n; ++x) {
            // The leftmost pixel is the highest bit, so x = 10 sets 0x20 in byte 1. For a palette
            // picture the alpha comes from its colour table.
            if (Masked(argb, x, y))
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.writeRawData(row.constData(), maskRow);
    }
    return dib;
}

QByteArray EncodePng(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed write gives an empty array, which EncodeIco takes as failure.
    return writer.write(picture.convertToFormat(QImage::Format_ARGB32)) ? png : QByteArray();
}

} // namespace

QByteArray EncodeIco(const QList<QImage> &pictures)
{
    QList<QByteArray> images;
    for (const QImage &picture : pictures) {
        const int n = picture.width();
        if (picture.height() != n || n < 1 || n > MaxSize)
            return {};
        images.append(n == MaxSize ? EncodePng(picture) : EncodeDib(picture));
        if (images.back().isEmpty())
            return {};
    }

    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(pictures.size());
    // The first picture starts right after the directory: with two pictures at 6 + 2 * 16 = 38.
    quint32 offset = DirectoryBytes + EntryBytes * static_cast<quint32>(pictures.size());
    for (int i = 0; i < pictures.size(); ++i) {
        const QImage &picture = pictures[i];
        const int n = picture.width();
        // Must agree with the choice of encoder above: a 256-pixel palette picture is stored as
        // 32-bit PNG, so it may not be listed as 16-colour.
        const bool sixteen = n != MaxSize && Is16Colour(picture);
        // 256 is written as 0 in the entry's byte.
        out << quint8(n % MaxSize) << quint8(n % MaxSize) << quint8(sixteen ? PaletteColours : 0) << quint8(0)
            << quint16(1) << quint16(sixteen ? 4 : 32) << quint32(images[i].size()) << offset;
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray &image : images)
        out.writeRawData(image.constData(), static_cast<int>(image.size()));
    return ico;
}
