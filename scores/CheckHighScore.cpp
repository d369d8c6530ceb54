#include "scores/CheckHighScore.h"

#include "game/GameState.h"
#include "scores/THighScoreTables.h"
#include "scores/TOnExit.h"
#include "toolkit/InputBox.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace {

// What the prompt starts with, and what it answers when it is closed any
// other way than with OK.
constexpr const char *DefaultAnswer = ">>!!!<<";

// One character fewer than an entry holds; a cancelled prompt still enters
// the result, under the default text.
std::string Named(const std::string &answer) { return answer.substr(0, MaxNameLength - 1); }

// Enters the result under the answer, once: the first end of the prompt
// counts, whichever it is. Where a save put the result into the file while
// the prompt was open, the next save renames that entry.
void EnterTheResult(const std::string &answer)
{
    if (!ScoreBeingNamed)
        return;
    const std::optional<THighScoreEntry> savedAs = std::exchange(ScoreBeingNamed, std::nullopt)->SavedAs;
    const size_t entered = ScoresEnteredThisRun.size();
    InsertHighScore(ColourCount, Score, Named(answer));
    if (savedAs && ScoresEnteredThisRun.size() > entered)
        ScoresEnteredThisRun.back().SavedAs = savedAs;
}

} // namespace

void CheckHighScore()
{
    if (!QualifiesForHighScore(ColourCount, Score))
        return;
    ScoreBeingNamed = EnteredScore(ColourCount, Score, Named(DefaultAnswer));
    const TOnExit closed([] { ScoreBeingNamed.reset(); });
    EnterTheResult(InputBox("You Got Highscore! - ENTER YOUR NAME", "ENTER YOUR NAME", DefaultAnswer));
}

void EndTheOpenNamePrompt() { EnterTheResult(DefaultAnswer); }
