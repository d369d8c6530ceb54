#include "ui/ShutdownSignals.h"

#include "scores/CheckHighScore.h"
#include "scores/HighScoreFile.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/TApplication.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Whether the window still lives, as the main block that owns it tells.
bool (*windowLives)() = nullptr;

// May run among the exit handlers, after the function-local statics made
// later than its registration are gone: it reaches only the tables, the
// state of the name prompt and standard error. It ends the process itself,
// with the save's status: exit() from an exit handler would be undefined.
void SaveIfTheWindowLives()
{
    if (!windowLives || !windowLives())
        return;
    try {
        EndTheOpenNamePrompt();
        SaveHighScores();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", TApplication::Title().c_str(), ErrorBoxText(error.what()).c_str());
        std::_Exit(1);
    }
    std::_Exit(0);
}

// A page that may end without a word saves as it goes, and plays on: a
// failed save is reported in the error box, as a handler's error is.
void KeepIfTheWindowLives()
{
    if (windowLives && windowLives())
        RunHandler(SaveHighScores);
}

} // namespace

void SaveWhenTheSessionIsCutShort(bool (*windowLivesNow)())
{
    windowLives = windowLivesNow;
    TApplication::SetAbruptEndHandler(SaveIfTheWindowLives);
    TApplication::SetKeepHandler(KeepIfTheWindowLives);
}
