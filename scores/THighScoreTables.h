#pragma once

#include "scores/THighScoreEntry.h"

#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t FirstTableCount = 4;
inline constexpr int32_t LastTableCount = 10;
inline constexpr int32_t PlaceCount = 5;
// Receives the entry an insertion pushes out of place 5; never read, saved or
// shown.
inline constexpr int32_t OverflowSlot = PlaceCount + 1;

// One table of places 1..5 (plus the overflow slot) for each colour count
// 4..10. All entries start empty: every byte zero.
class THighScoreTables {
public:
    static bool HoldsCount(int32_t count) { return count >= FirstTableCount && count <= LastTableCount; }

    THighScoreEntry &operator()(int32_t count, int32_t place)
    {
        assert(HoldsCount(count) && place >= 1 && place <= OverflowSlot);
        return entries_[count - FirstTableCount][place - 1];
    }
    const THighScoreEntry &operator()(int32_t count, int32_t place) const
    {
        assert(HoldsCount(count) && place >= 1 && place <= OverflowSlot);
        return entries_[count - FirstTableCount][place - 1];
    }

    bool operator==(const THighScoreTables &) const = default;

private:
    THighScoreEntry entries_[LastTableCount - FirstTableCount + 1][OverflowSlot] {};
};

extern THighScoreTables HighScoreTable;

// A finished game's score enters the table of count only when it beats
// place 5; scores are compared as plain integers, so a negative score never
// qualifies.
bool QualifiesForHighScore(int32_t count, int32_t score);
// Puts the result above the first place whose points are not above NewScore;
// the places below move down and place 5 falls into the overflow slot. Only
// the first 25 bytes of NewName (Windows-1252) are kept. An entered result is also
// noted in ScoresEnteredThisRun.
void InsertHighScore(int32_t Count, int32_t NewScore, const std::string &NewName);

// A result as InsertHighScore entered it: its name (length byte and
// characters) and points in Entry.
struct TEnteredScore {
    int32_t Count;
    THighScoreEntry Entry;
};
// The results this run entered and no save has written yet, in the order the
// player earned them; LoadHighScores starts it empty. The save enters them
// into the tables that other games have saved meanwhile.
extern std::vector<TEnteredScore> ScoresEnteredThisRun;
// Enters each of ScoresEnteredThisRun into tables with InsertHighScore's
// ranking; places it does not reach keep every byte.
void EnterScoresOfThisRun(THighScoreTables &tables);
