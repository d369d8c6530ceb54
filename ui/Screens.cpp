// Paints the three pictures of the play area a player sees, from a fixed game,
// into PNG files: the title, a game in play with a stone selected, and a
// finished game with its caption. Each also comes enlarged three times, pixel
// for pixel. Usage: lumaro_screens <directory>

#include "game/GameState.h"
#include "game/Random.h"
#include "game/Turn.h"
#include "ui/Painting.h"
#include "ui/TForm1.h"
#include "ui/Tiles.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace {

bool Save(const QDir &dir, const char *name)
{
    const QImage &picture = Form1->Image1->Picture()->Image();
    // Qt's default scaling repeats pixels, unsmoothed.
    const QImage enlarged = picture.scaled(picture.width() * 3, picture.height() * 3);
    const bool saved = picture.save(dir.filePath(QString("%1.png").arg(name)))
        && enlarged.save(dir.filePath(QString("%1-3x.png").arg(name)));
    if (!saved)
        std::fprintf(stderr, "lumaro_screens: cannot write %s into %s\n", name, qPrintable(dir.path()));
    return saved;
}

std::vector<std::pair<int32_t, int32_t>> Cells(bool stones)
{
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (int32_t c = 0; c < BoardSize; ++c)
        for (int32_t r = 0; r < BoardSize; ++r)
            if ((Board(c, r) != 0) == stones)
                cells.emplace_back(c, r);
    return cells;
}

std::mt19937 GameDice(20261220);
std::mt19937 PlayerDice(7);

void Move(std::pair<int32_t, int32_t> from, std::pair<int32_t, int32_t> to)
{
    HandleBoardClick(from.first, from.second);
    HandleBoardClick(to.first, to.second);
}

// A player who tries a few random moves and makes the first that scores, or
// else the last one tried, so that the pictures show a score.
void PlayMove()
{
    const auto stones = Cells(true);
    const auto empties = Cells(false);
    std::pair<int32_t, int32_t> from, to;
    for (int attempt = 0; attempt < 200; ++attempt) {
        from = stones[PlayerDice() % stones.size()];
        to = empties[PlayerDice() % empties.size()];
        const TGameState before = GameState;
        const std::mt19937 dice = GameDice;
        Move(from, to);
        const bool scored = Score > before.Score;
        GameState = before;
        GameDice = dice;
        if (scored)
            break;
    }
    Move(from, to);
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
    const QString outDir = dir.absolutePath();
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir::setCurrent(scratch.path()))
        return 1;

    SetRandomSource([](int32_t n) { return static_cast<int32_t>(GameDice() % static_cast<uint32_t>(n)); });

    TForm1 form;
    ColourCount = 7;
    CutTiles();
    ShowTitlePicture();
    bool saved = Save(QDir(outDir), "title");

    NewGame();
    for (int move = 0; move < 12; ++move)
        PlayMove();
    const auto stones = Cells(true);
    HandleBoardClick(stones[stones.size() / 2].first, stones[stones.size() / 2].second);
    DrawBoard();
    DrawScore();
    saved &= Save(QDir(outDir), "play");

    while (!GameOver)
        PlayMove();
    DrawBoard();
    DrawScore();
    DrawGameOverCaption();
    saved &= Save(QDir(outDir), "over");
    return saved ? 0 : 1;
}
