#include "scores/THighScoreTables.h"

#include <algorithm>
#include <cstring>

THighScoreTables HighScoreTable;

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

} // namespace

void InsertHighScore(int32_t Count, int32_t NewScore, const QString &NewName)
{
    if (!THighScoreTables::HoldsCount(Count))
        return;
    int32_t place = 1;
    while (place <= PlaceCount && int64_t {HighScoreTable(Count, place).Points} > int64_t {NewScore})
        ++place;
    if (place > PlaceCount)
        return;
    for (int32_t slot = PlaceCount; slot >= place; --slot)
        CopyNameAndPoints(HighScoreTable(Count, slot), HighScoreTable(Count, slot + 1));
    THighScoreEntry &entry = HighScoreTable(Count, place);
    SetEntryName(entry, NewName);
    entry.Points = static_cast<uint32_t>(NewScore);
}
