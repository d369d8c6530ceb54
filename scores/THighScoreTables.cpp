/*
 * Ranks results within the table of their colour count and keeps this run's results aside, so that
 * they can be entered again into another set of tables. InsertHighScore changes HighScoreTable and
 * notes a result only if it took a place; EnterScoresOfThisRun replays those notes into the tables
 * it is given. Both go through Enter, so ties and shifts come out alike.
 */
#include "scores/THighScoreTables.h"

#include <algorithm>
#include <cstring>

THighScoreTables HighScoreTable;
std::vector<TEnteredScore> ScoresEnteredThisRun;
std::optional<TEnteredScore> ScoreBeingNamed;

bool QualifiesForHighScore(int32_t count, int32_t score)
{
    if (!THighScoreTables::HoldsCount(count))
        return false;
    // Points is unsigned: compared directly, a score of -1 would turn into 4294967295 and qualify,
    // so both sides are widened first.
    return int64_t {score} > int64_t {HighScoreTable(count, PlaceCount).Points};
}

namespace {

// Moves the name (its length byte and characters) and the points; the
// filler and the name bytes past the length stay with the slot.
void CopyNameAndPoints(const THighScoreEntry &from, THighScoreEntry &to)
{
    to.NameLength = from.NameLength;
    // A damaged length byte may exceed 25; the clamp keeps the copy inside Name.
    const int32_t length = std::min<int32_t>(from.NameLength, MaxNameLength);
    std::memcpy(to.Name, from.Name, static_cast<size_t>(length));
    to.Points = from.Points;
}

// Puts entry's name and points above the first place whose points are not
// above them; false when it takes no place.
bool Enter(THighScoreTables &tables, int32_t count, const THighScoreEntry &entry)
{
    int32_t place = 1;
    // A tie goes to the newcomer: with 50, 40, 40, 20, 10, an entry of 40 stops at place 2.
    while (place <= PlaceCount && tables(count, place).Points > entry.Points)
        ++place;
    if (place > PlaceCount)
        return false;
    // Runs from the bottom up, so each slot is copied on before it is overwritten.
    for (int32_t slot = PlaceCount; slot >= place; --slot)
        CopyNameAndPoints(tables(count, slot), tables(count, slot + 1));
    CopyNameAndPoints(entry, tables(count, place));
    return true;
}

bool SameNameAndPoints(const THighScoreEntry &a, const THighScoreEntry &b)
{
    return a.Points == b.Points && EntryName(a) == EntryName(b);
}

void EnterOnce(THighScoreTables &tables, const TEnteredScore &entered)
{
    if (entered.SavedAs)
        for (int32_t place = 1; place <= PlaceCount; ++place)
            if (SameNameAndPoints(tables(entered.Count, place), *entered.SavedAs)) {
                CopyNameAndPoints(entered.Entry, tables(entered.Count, place));
                return;
            }
    // Also reached when the saved entry has since dropped out of the tables.
    Enter(tables, entered.Count, entered.Entry);
}

} // namespace

TEnteredScore EnteredScore(int32_t count, int32_t score, const std::string &name)
{
    TEnteredScore entered {count, {}, std::nullopt};
    SetEntryName(entered.Entry, name);
    entered.Entry.Points = static_cast<uint32_t>(score);
    return entered;
}

void InsertHighScore(int32_t Count, int32_t NewScore, const std::string &NewName)
{
    if (!THighScoreTables::HoldsCount(Count) || NewScore < 0)
        return;
    const TEnteredScore entered = EnteredScore(Count, NewScore, NewName);
    if (Enter(HighScoreTable, Count, entered.Entry))
        ScoresEnteredThisRun.push_back(entered);
}

void EnterScoresOfThisRun(THighScoreTables &tables)
{
    for (const TEnteredScore &entered : ScoresEnteredThisRun)
        EnterOnce(tables, entered);
    if (ScoreBeingNamed)
        EnterOnce(tables, *ScoreBeingNamed);
}

THighScoreTables TablesOfThisRun()
{
    THighScoreTables tables = HighScoreTable;
    if (ScoreBeingNamed)
        Enter(tables, ScoreBeingNamed->Count, ScoreBeingNamed->Entry);
    return tables;
}
