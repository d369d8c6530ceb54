// The game's file in a process of its own, for the scores' tests on Windows,
// which start it and end it as they please:
//     scores_test_game save-loop          replaces highscor.dat with the
//         default tables and other tables in turn, for ever, and writes one
//         byte to standard output after each replacement
//     scores_test_game game POINTS NAME   loads, enters POINTS for NAME in
//         the table for 7 colours (nothing for 0), writes "loaded|", waits
//         for a byte on standard input, saves and writes what it saw
// Its title, which begins its lines on standard error, is "Lumaro under
// test".
#include "scores/HighScoreFile.h"
#include "scores/THighScoreTables.h"
#include "tests/scores/ScoresTestSupport.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/TypedFile.h"

#include <cstdlib>
#include <string>

#include <windows.h>
#undef ReplaceFile

namespace {

void Say(const std::string &text)
{
    DWORD written;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

int SaveForEver()
{
    const TBytes contents[2] = {DefaultFileBytes(), ArbitraryFileBytes(7)};
    for (int turn = 0;; turn ^= 1) {
        try {
            ReplaceFile(
                HighScoreFileName, {reinterpret_cast<const uint8_t *>(contents[turn].data()), contents[turn].size()});
        } catch (...) {
            return 1;
        }
        Say("d");
    }
}

int PlayOneGame(int32_t points, const std::string &name)
{
    const std::string load = LoadOutcome();
    if (points > 0)
        InsertHighScore(7, points, name);
    Say("loaded|");
    char byte;
    DWORD read;
    ::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr);
    Say("load=" + load + "|save=" + SaveOutcome());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    ApplicationTitle = "Lumaro under test";
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "save-loop")
        return SaveForEver();
    if (mode == "game" && argc == 4)
        return PlayOneGame(std::atoi(argv[2]), argv[3]);
    return 2;
}
