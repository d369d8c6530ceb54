#include "scores/THighScoreTables.h"

#include <algorithm>
#include <cstring>

THighScoreTables HighScoreTable;
std::vector<TEnteredScore> ScoresEnteredThisRun;

bool QualifiesForHighScore(int32_t count, int32_t score)
{
    if (!THighScoreTables::HoldsCount(count))
        return false;
    return int64_t {score} > int64_t {HighScoreTable(count, PlaceCount).Points};
}

namespace {

// Moves the name (its length byte and characters) and the points; the
// filler and the name bytes past the length stay with the slot.
void CopyNameAndPoints(const THighScoreEntry &from, THighScoreEntry &to)
{
    to.NameLength = from.NameLength;
    const int32_t length = std::min<int32_t>(from.NameLength, MaxNameLength);
    std::memcpy(to.Name, from.Name, static_cast<size_t>(length));
    to.Points = from.Points;
}

// Puts entry's name and points above the first place whose points are not
// above them; false when it takes no place.
bool Enter(THighScoreTables &tables, int32_t count, const THighScoreEntry &entry)
{
    int32_t place = 1;
    while (place <= PlaceCount && tables(count, place).Points > entry.Points)
        ++place;
    if (place > PlaceCount)
        return false;
    for (int32_t slot = PlaceCount; slot >= place; --slot)
        CopyNameAndPoints(tables(count, slot), tables(count, slot + 1));
    CopyNameAndPoints(entry, tables(count, place));
    return true;
}

} // namespace

void InsertHighScore(int32_t Count, int32_t NewScore, const std::string &NewName)
{
    if (!THighScoreTables::HoldsCount(Count) || NewScore < 0)
        return;
    TEnteredScore entered {Count, {}};
    SetEntryName(entered.Entry, NewName);
    entered.Entry.Points = static_cast<uint32_t>(NewScore);
    if (Enter(HighScoreTable, Count, entered.Entry))
        ScoresEnteredThisRun.push_back(entered);
}

void EnterScoresOfThisRun(THighScoreTables &tables)
{
    for (const TEnteredScore &entered : ScoresEnteredThisRun)
        Enter(tables, entered.Count, entered.Entry);
}
