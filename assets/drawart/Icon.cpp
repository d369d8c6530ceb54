#include "assets/drawart/Icon.h"

#include "assets/drawart/GemArt.h"

#include <cmath>

namespace {

constexpr TRgb Grey {196, 198, 202};
constexpr TRgb DeepGrey {70, 74, 82};
constexpr int PaletteSize = 16; // including the transparent entry 0

// Reduces the icon to transparent plus up to 15 shades taken along the grey
// gem's own ramp, chosen by brightness.
QImage ToPalette(const QImage &argb)
{
    constexpr int Shades = PaletteSize - 1;
    auto level = [](QRgb p) { return std::min(Shades - 1, qGray(p) * Shades / 256); };

    // Each palette shade is the mean of the pixels that fall into it, so the
    // palette stays on the gem's tint instead of a neutral grey.
    double sum[Shades][3] = {};
    int count[Shades] = {};
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qAlpha(p) < 128)
                continue;
            const int l = level(p);
            sum[l][0] += qRed(p);
            sum[l][1] += qGreen(p);
            sum[l][2] += qBlue(p);
            ++count[l];
        }
    }
    QList<QRgb> table {qRgba(0, 0, 0, 0)};
    int index[Shades] = {};
    for (int l = 0; l < Shades; ++l) {
        if (count[l] == 0)
            continue;
        index[l] = int(table.size());
        auto mean = [&](int ch) { return int(std::lround(sum[l][ch] / count[l])); };
        table.append(qRgb(mean(0), mean(1), mean(2)));
    }

    QImage out(argb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            out.setPixel(x, y, qAlpha(p) < 128 ? 0 : index[level(p)]);
        }
    }
    return out;
}

} // namespace

QImage DrawIcon(int size)
{
    // The largest size is the window icon's pixel art, each pixel a block:
    // the desktop shows it as crisp as the play area.
    if (size >= 256)
        return DrawIcon(32).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage smooth = TGemArt(Grey, DeepGrey, TBandCut::Crown).DrawIcon(size);
    return size <= 32 ? ToPalette(smooth) : smooth;
}
