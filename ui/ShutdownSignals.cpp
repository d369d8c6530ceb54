#include "ui/ShutdownSignals.h"

#include "scores/HighScoreFile.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/TApplication.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Whether the window still lives, as the main block that owns it tells.
bool (*windowLives)() = nullptr;

// Runs among the exit handlers, after the function-local statics made later
// than its registration are gone: it reaches only the tables and standard
// error.
void SaveIfTheWindowLives()
{
    if (!windowLives || !windowLives())
        return;
    try {
        SaveHighScores();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", TApplication::Title().c_str(), ErrorBoxText(error.what()).c_str());
        ::_exit(1);
    }
    ::_exit(0);
}

} // namespace

void SaveWhenTheDisplayIsLost(bool (*windowLivesNow)())
{
    windowLives = windowLivesNow;
    std::atexit(SaveIfTheWindowLives);
}
