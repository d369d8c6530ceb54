#include "scores/CheckHighScore.h"

#include "game/GameState.h"
#include "scores/THighScoreTables.h"
#include "toolkit/InputBox.h"

void CheckHighScore()
{
    if (!QualifiesForHighScore(ColourCount, Score))
        return;
    const std::string answer = InputBox("You Got Highscore! - ENTER YOUR NAME", "ENTER YOUR NAME", ">>!!!<<");
    // One character fewer than an entry holds; a cancelled prompt still
    // enters the result, under the default text.
    InsertHighScore(ColourCount, Score, answer.substr(0, MaxNameLength - 1));
}
