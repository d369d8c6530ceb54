#pragma once

#include "toolkit/EInOutError.h"

#include <optional>

// highscor.dat in the current working directory: 35 records of 32 bytes, no
// header. Record k holds colour count 4 + k / 5, place 1 + k % 5. Both
// routines raise EInOutError at the step that fails and leave the tables as
// far as they got. Neither follows a symbolic link of another user.

inline constexpr const char *HighScoreFileName = "highscor.dat";

// Creates the file with the default tables when there is none (a directory of
// that name counts as none), then reads the first 35 records into places 1..5.
// The new file takes its name only once it is whole, so a game starting at the
// same moment reads all of it or none.
void LoadHighScores();
// Writes places 1..5 of all tables back, but only into a file that exists and
// that the load could read. The old file stays whole until the new contents
// are on disk. Under an exclusive lock (TSaveLock) it reads the file
// again and enters this run's results into the tables other games left
// there; after waiting SaveLockWait for the lock it saves without it and
// says so on standard error. Where another save replaces the file before
// this one's replacement, this one reads it again and enters its results
// there. A result whose name prompt is still open (ScoreBeingNamed) goes
// into the file too, under the prompt's default answer.
void SaveHighScores();

// Why the last load could not read a file that was there; empty when it read
// the file or found none. Set by LoadHighScores, read by SaveHighScores.
extern std::optional<EInOutError> UnreadHighScoreFile;
