/*
 * Builds the whole BMP in memory by appending it in file order: the headers, field by field, then
 * the pixel rows from the last to the first. Every number goes through PutLe, so the bytes come
 * out low byte first whatever the machine's own order.
 */
#include "assets/drawart/BmpFile.h"

namespace {

// `bytes` may be at most 4, as a shift by 32 or more is undefined here. The value 54 in 4 bytes
// becomes 54, 0, 0, 0.
void PutLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray EncodeBmp24(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    // Rounds the row up to a multiple of four: a width of 5 needs 15 bytes and gets 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    const quint32 pixelBytes = static_cast<quint32>(stride) * height;
    constexpr quint32 HeaderBytes = 14 + 40;
    constexpr quint32 PixelsPerMetre = 2835; // 72 dpi

    QByteArray out;
    out.reserve(static_cast<int>(HeaderBytes + pixelBytes));
    out.append("BM");
    PutLe(out, HeaderBytes + pixelBytes, 4);
    PutLe(out, 0, 4); // reserved
    PutLe(out, HeaderBytes, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<quint32>(width), 4);
    PutLe(out, static_cast<quint32>(height), 4); // positive: bottom-up
    PutLe(out, 1, 2); // planes
    PutLe(out, 24, 2); // bits per pixel
    PutLe(out, 0, 4); // BI_RGB
    PutLe(out, pixelBytes, 4);
    PutLe(out, PixelsPerMetre, 4);
    PutLe(out, PixelsPerMetre, 4);
    PutLe(out, 0, 4); // colours used
    PutLe(out, 0, 4); // important colours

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
