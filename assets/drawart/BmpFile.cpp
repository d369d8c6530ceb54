/*
 * Builds BMP files as byte arrays in memory. Each encoder works out its padded row length, has
 * Headers reserve the whole buffer and write the fixed fields, then appends any palette and the
 * pixel rows, last image row first. Numbers in the headers and palette go through PutLe, so the
 * result does not depend on the host's byte order.
 */
#include "assets/drawart/BmpFile.h"

namespace {

// Takes the lowest byte first: 40 in four bytes comes out as 28 00 00 00 in hex.
void PutLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The file and information headers of a picture whose rows take stride
// bytes each, followed by a palette of `colours` entries.
QByteArray Headers(const QImage &image, int bitCount, int stride, int colours)
{
    const quint32 pixelBytes = static_cast<quint32>(stride) * image.height();
    // Also the offset of the first pixel row: 54 without a palette, 62 with two colours.
    const quint32 headerBytes = 14 + 40 + 4 * colours;
    constexpr quint32 PixelsPerMetre = 2835; // 72 dpi

    QByteArray out;
    out.reserve(static_cast<int>(headerBytes + pixelBytes));
    out.append("BM");
    PutLe(out, headerBytes + pixelBytes, 4);
    PutLe(out, 0, 4); // reserved
    PutLe(out, headerBytes, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<quint32>(image.width()), 4);
    PutLe(out, static_cast<quint32>(image.height()), 4); // positive: bottom-up
    PutLe(out, 1, 2); // planes
    PutLe(out, static_cast<quint32>(bitCount), 2);
    PutLe(out, 0, 4); // BI_RGB
    PutLe(out, pixelBytes, 4);
    PutLe(out, PixelsPerMetre, 4);
    PutLe(out, PixelsPerMetre, 4);
    PutLe(out, static_cast<quint32>(colours), 4); // colours used
    PutLe(out, 0, 4); // important colours
    return out;
}

} // namespace

QByteArray EncodeBmp24(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    // Width 5 needs 15 bytes, so the stride is 16 and one padding byte follows each row.
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray out = Headers(image, 24, stride, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb p = image.pixel(x, y);
            out.append(static_cast<char>(qBlue(p)));
            out.append(static_cast<char>(qGreen(p)));
            out.append(static_cast<char>(qRed(p)));
        }
        for (int pad = width * 3; pad < stride; ++pad)
            out.append('\0');
    }
    return out;
}

QByteArray EncodeBmp1(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    // Whole 32-bit groups: width 33 gives 64 / 32 * 4 = 8 bytes.
    const int stride = (width + 31) / 32 * 4;
    QByteArray out = Headers(image, 1, stride, 2);
    // Headers has counted these two entries but not written them, so they must come before any
    // row.
    PutLe(out, 0x00000000, 4); // black
    PutLe(out, 0x00FFFFFF, 4); // white
    for (int y = height - 1; y >= 0; --y) {
        // Starting from zeros leaves black pixels and padding already right.
        QByteArray row(stride, '\0');
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. The mask ignores
        // alpha.
        for (int x = 0; x < width; ++x)
            if ((image.pixel(x, y) & 0x00FFFFFF) != 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}
