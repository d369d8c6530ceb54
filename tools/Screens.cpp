// Paints the pictures of the play area a player sees into PNG files, from
// one game of fixed dice (tools/FixedGame.h): the title, a game in play
// with a stone selected, a finished game with its caption, and the
// high-score screen. Each also comes enlarged three times, pixel for pixel.
//     lumaro_screens <directory>
//     lumaro_screens --reference <directory>   the same pictures as BMP
//                                             files alone, as the tests
//                                             keep them (tests/ui/pictures)

#include "tools/FixedGame.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

bool Save(const QDir &dir, const std::string &name, const TBitmap &bitmap, bool reference)
{
    const QImage picture(reinterpret_cast<const uchar *>(bitmap.Pixels().data()), bitmap.Width(), bitmap.Height(),
        bitmap.Width() * 4, QImage::Format_RGB32);
    const QString base = dir.filePath(QString::fromStdString(name));
    // Qt's default scaling repeats pixels, unsmoothed.
    const bool saved = reference ? picture.save(base + ".bmp", "BMP")
                                 : picture.save(base + ".png")
            && picture.scaled(picture.width() * 3, picture.height() * 3).save(base + "-3x.png");
    if (!saved)
        std::fprintf(stderr, "lumaro_screens: cannot write %s into %s\n", name.c_str(), qPrintable(dir.path()));
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool reference = argc == 3 && std::strcmp(argv[1], "--reference") == 0;
    if (argc != 2 && !reference) {
        std::fprintf(stderr, "usage: lumaro_screens [--reference] <directory>\n");
        return 2;
    }
    const char *folder = argv[argc - 1];
    const QDir dir(QString::fromLocal8Bit(folder));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "lumaro_screens: cannot make %s\n", folder);
        return 1;
    }
    const QDir out(dir.absolutePath());

    bool saved = true;
    PaintFixedGame(
        [&](const std::string &name, const TBitmap &picture) { saved = Save(out, name, picture, reference) && saved; });
    return saved ? 0 : 1;
}
