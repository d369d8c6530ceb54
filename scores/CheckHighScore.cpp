#include "scores/CheckHighScore.h"

#include "game/GameState.h"
#include "scores/InputBox.h"
#include "scores/THighScoreTables.h"

void CheckHighScore()
{
    if (!QualifiesForHighScore(ColourCount, Score))
        return;
    const QString answer = InputBox(QStringLiteral("You Got Highscore! - ENTER YOUR NAME"),
        QStringLiteral("ENTER YOUR NAME"), QStringLiteral(">>!!!<<"));
    // One character fewer than an entry holds; a cancelled prompt still
    // enters the result, under the default text.
    InsertHighScore(ColourCount, Score, answer.left(MaxNameLength - 1));
}
