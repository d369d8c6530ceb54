// Draws Lumaro's pictures and icons into a directory:
//     lumaro_drawart <directory>
// writes background.bmp, tiles.bmp, icon.png and icons/lumaro-<size>.png,
// and lumaro.ico for Windows.
// The output depends on nothing but this program, so running it again gives
// the same bytes.

#include "assets/drawart/BmpFile.h"
#include "assets/drawart/BoardArt.h"
#include "assets/drawart/Icon.h"
#include "assets/drawart/TileStrip.h"
#include "assets/drawart/WindowsIcon.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <cstdio>

namespace {

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

bool WritePng(const QString &path, const QImage &image)
{
    QImageWriter writer(path, "png");
    return writer.write(image);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath("icons")) {
        std::fprintf(stderr, "lumaro_drawart: cannot create %s/icons\n", argv[1]);
        return 1;
    }

    bool ok = WriteBytes(dir.filePath("background.bmp"), EncodeBmp24(DrawBackground()))
        && WriteBytes(dir.filePath("tiles.bmp"), EncodeBmp24(DrawTileStrip()))
        && WritePng(dir.filePath("icon.png"), DrawIcon(32));
    for (int size : {LUMARO_ICON_SIZES})
        ok = ok && WritePng(dir.filePath(QString("icons/lumaro-%1.png").arg(size)), DrawIcon(size));
    ok = ok && WriteBytes(dir.filePath("lumaro.ico"), DrawWindowsIcon());
    if (!ok) {
        std::fprintf(stderr, "lumaro_drawart: cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
