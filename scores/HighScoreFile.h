#pragma once

#include "scores/EInOutError.h"

#include <optional>

// highscor.dat in the current working directory: 35 records of 32 bytes, no
// header. Record k holds colour count 4 + k / 5, place 1 + k % 5. Both
// routines raise EInOutError at the step that fails and leave the tables as
// far as they got.

inline constexpr const char *HighScoreFileName = "highscor.dat";

// Creates the file with the default tables when there is none (a directory of
// that name counts as none), then reads the first 35 records into places 1..5.
void LoadHighScores();
// Writes places 1..5 of all tables back, but only into a file that exists and
// that the load could read. The old file stays whole until the new contents
// are on disk.
void SaveHighScores();

// Why the last load could not read a file that was there; empty when it read
// the file or found none. Set by LoadHighScores, read by SaveHighScores.
extern std::optional<EInOutError> UnreadHighScoreFile;
