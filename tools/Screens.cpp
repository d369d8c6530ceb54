// Paints the three pictures of the play area a player sees into PNG files:
// the title, a game in play with a stone selected, and a finished game with
// its caption. Each also comes enlarged three times, pixel for pixel. The
// window plays a game of its own, from fixed dice. Usage: lumaro_screens <directory>

#include "game/GameState.h"
#include "game/Random.h"
#include "scores/THighScoreTables.h"
#include "tools/PlayTheGame.h"
#include "ui/PlayArea.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <limits>
#include <random>

namespace {

bool Save(const QDir &dir, const char *name)
{
    const TBitmap &bitmap = *Form1->Image1->Picture();
    const QImage picture(reinterpret_cast<const uchar *>(bitmap.Pixels().data()), bitmap.Width(), bitmap.Height(),
        bitmap.Width() * 4, QImage::Format_RGB32);
    // Qt's default scaling repeats pixels, unsmoothed.
    const QImage enlarged = picture.scaled(picture.width() * 3, picture.height() * 3);
    const bool saved = picture.save(dir.filePath(QString("%1.png").arg(name)))
        && enlarged.save(dir.filePath(QString("%1-3x.png").arg(name)));
    if (!saved)
        std::fprintf(stderr, "lumaro_screens: cannot write %s into %s\n", name, qPrintable(dir.path()));
    return saved;
}

// A press on the middle of a cell, as the player makes it.
void Press(int32_t col, int32_t row)
{
    Form1->Image1MouseDown(CellSize * col + CellSize / 2, CellSize * row + CellSize / 2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumaro_screens <directory>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "lumaro_screens: cannot make %s\n", argv[1]);
        return 1;
    }

    // The window keeps highscor.dat in the working directory; these pictures
    // must leave no score file behind.
    const QDir out(dir.absolutePath());
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir::setCurrent(scratch.path()))
        return 1;

    TForm1 form;
    bool saved = Save(out, "title");

    std::mt19937 dice(20261220);
    SetRandomSource([&dice](int32_t n) { return static_cast<int32_t>(dice() % static_cast<uint32_t>(n)); });
    // No score beats these, so that no name prompt waits for a person.
    for (int32_t count = MinColourCount; count <= MaxColourCount; ++count)
        for (int32_t place = 1; place <= 5; ++place)
            HighScoreTable(count, place).Points = std::numeric_limits<uint32_t>::max();
    form.New1Click();
    PlayTheGame(
        Press, [] { return false; }, 12);
    const TMove stone = AnyMove(SeenBoard());
    Press(stone.From / BoardSize, stone.From % BoardSize);
    saved &= Save(out, "play");

    PlayTheGame(
        Press, [] { return false; }, 10000);
    // One more press: the finished game's picture, caption and all.
    Press(0, 0);
    saved &= Save(out, "over");
    return saved ? 0 : 1;
}
