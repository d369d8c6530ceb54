#pragma once

#include "scores/THighScoreEntry.h"

#include <cassert>
#include <cstdint>
#include <optional>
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

// A result as InsertHighScore enters it: its name (length byte and
// characters, the first 25 bytes of name) and points in Entry.
struct TEnteredScore {
    int32_t Count;
    THighScoreEntry Entry;
    // Where a save has put this result into the file already, under the
    // name it had then (its name prompt was still open), that entry: the
    // next save gives it this one's name there instead of entering the
    // result a second time.
    std::optional<THighScoreEntry> SavedAs;
};
TEnteredScore EnteredScore(int32_t count, int32_t score, const std::string &name);

// The results this run entered and no save has written yet, in the order the
// player earned them; LoadHighScores starts it empty. The save enters them
// into the tables that other games have saved meanwhile.
extern std::vector<TEnteredScore> ScoresEnteredThisRun;
// The result whose name prompt is open, under the name the prompt answers
// when it is closed any other way than with OK; none while no prompt is
// open. It is in no table yet. A save made while the prompt is open (a
// browser's page being hidden, which the browser may then throw away
// without a word) puts it into the file all the same, so that the score
// outlives the page; the name the prompt ends with then takes that entry's
// place at the next save.
extern std::optional<TEnteredScore> ScoreBeingNamed;
// Enters each of ScoresEnteredThisRun, then ScoreBeingNamed, into tables
// with InsertHighScore's ranking; places it does not reach keep every byte.
// A result that a save put there already is renamed where tables hold it,
// and entered where they no longer do.
void EnterScoresOfThisRun(THighScoreTables &tables);
// HighScoreTable with ScoreBeingNamed entered: this run's own tables, for a
// save that finds no whole file to enter them into.
THighScoreTables TablesOfThisRun();
