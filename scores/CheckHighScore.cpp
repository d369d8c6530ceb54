#include "scores/CheckHighScore.h"

#include "game/GameState.h"
#include "scores/THighScoreTables.h"
#include "scores/TOnExit.h"
#include "toolkit/InputBox.h"

#include <string>
#include <utility>

namespace {

// What the prompt starts with, and what it answers when it is closed any
// other way than with OK.
constexpr const char *DefaultAnswer = ">>!!!<<";

// True while the prompt is open and its result not yet entered.
bool promptOpen = false;

// Enters the result under the answer, once: the first end of the prompt
// counts, whichever it is.
void EnterTheResult(const std::string &answer)
{
    if (!std::exchange(promptOpen, false))
        return;
    // One character fewer than an entry holds; a cancelled prompt still
    // enters the result, under the default text.
    InsertHighScore(ColourCount, Score, answer.substr(0, MaxNameLength - 1));
}

} // namespace

void CheckHighScore()
{
    if (!QualifiesForHighScore(ColourCount, Score))
        return;
    promptOpen = true;
    const TOnExit closed([] { promptOpen = false; });
    EnterTheResult(InputBox("You Got Highscore! - ENTER YOUR NAME", "ENTER YOUR NAME", DefaultAnswer));
}

void EndTheOpenNamePrompt() { EnterTheResult(DefaultAnswer); }
