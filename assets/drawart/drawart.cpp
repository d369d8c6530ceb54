// Draws Lumaro's pictures and icons into a directory:
//     lumaro_drawart <directory>
// writes background.bmp, tiles.bmp, icon.png and icons/lumaro-<size>.png,
// lumaro.ico for Windows, and the game's text as fonts/glyphs.bmp with its
// table fonts/glyphs.txt.
// The output depends on nothing but this program and the face it carries,
// so running it again gives the same bytes: the text is drawn with a font
// configuration that lists none of the machine's fonts.

#include "assets/drawart/BmpFile.h"
#include "assets/drawart/BoardArt.h"
#include "assets/drawart/GameFace.h"
#include "assets/drawart/GlyphSheet.h"
#include "assets/drawart/Icon.h"
#include "assets/drawart/TileStrip.h"
#include "assets/drawart/WindowsIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>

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

// A font configuration with no font folder and a cache of its own, so that
// the only face Qt knows is the one the tool registers.
bool UseNoMachineFonts(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("fonts.conf"));
    const QByteArray configuration = QStringLiteral("<?xml version=\"1.0\"?>\n"
                                                    "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                                    "<fontconfig><cachedir>%1</cachedir></fontconfig>\n")
                                         .arg(dir.filePath(QStringLiteral("cache")))
                                         .toUtf8();
    return dir.isValid() && WriteBytes(path, configuration) && qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const QTemporaryDir fontConfiguration;
    if (!UseNoMachineFonts(fontConfiguration)) {
        std::fprintf(stderr, "lumaro_drawart: cannot write a font configuration\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath("icons") || !dir.mkpath("fonts")) {
        std::fprintf(stderr, "lumaro_drawart: cannot create %s/icons and %s/fonts\n", argv[1], argv[1]);
        return 1;
    }
    if (!RegisterGameFace()) {
        std::fprintf(stderr, "lumaro_drawart: cannot read the face it carries\n");
        return 1;
    }

    bool ok = WriteBytes(dir.filePath("background.bmp"), EncodeBmp24(DrawBackground()))
        && WriteBytes(dir.filePath("tiles.bmp"), EncodeBmp24(DrawTileStrip()))
        && WritePng(dir.filePath("icon.png"), DrawIcon(32));
    for (int size : {LUMARO_ICON_SIZES})
        ok = ok && WritePng(dir.filePath(QString("icons/lumaro-%1.png").arg(size)), DrawIcon(size));
    ok = ok && WriteBytes(dir.filePath("lumaro.ico"), DrawWindowsIcon());
    const TGlyphSheet glyphs = DrawGlyphSheet();
    ok = ok && WriteBytes(dir.filePath("fonts/glyphs.bmp"), EncodeBmp1(glyphs.Picture))
        && WriteBytes(dir.filePath("fonts/glyphs.txt"), glyphs.Table);
    if (!ok) {
        std::fprintf(stderr, "lumaro_drawart: cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
