#include "game/Lines.h"

#include "game/GameState.h"

namespace {

constexpr int32_t MinRun = 5;

// Follows one line of the field from (col, row) in steps of (dc, dr) and marks
// every run of five or more stones of one colour on it. The line ends on the
// border ring, whose 0 closes a run that reaches the edge, so one walk finds
// the runs of all ten colours at once.
void MarkRunsAlong(int32_t col, int32_t row, int32_t dc, int32_t dr)
{
    int32_t runColour = 0;
    int32_t runLength = 0;
    for (;; col += dc, row += dr) {
        const int32_t colour = Board(col, row);
        if (colour != runColour) {
            if (runColour >= 1 && runColour <= MaxColourCount && runLength >= MinRun)
                for (int32_t k = 1; k <= runLength; ++k)
                    CellMarks(col - k * dc, row - k * dr) = 1;
            runColour = colour;
            runLength = 0;
        }
        if (col < 0 || col >= BoardSize || row < 0 || row >= BoardSize)
            return;
        ++runLength;
    }
}

// Diagonals shorter than a run are not walked: they can hold none.
constexpr int32_t LongestOffset = BoardSize - MinRun;

} // namespace

void MarkLines()
{
    for (int32_t col = 0; col < BoardSize; ++col)
        MarkRunsAlong(col, 0, 0, 1);
    for (int32_t row = 0; row < BoardSize; ++row)
        MarkRunsAlong(0, row, 1, 0);
    MarkDiagonalsDownRight();
    MarkDiagonalsDownLeft();
}

void MarkDiagonalsDownRight()
{
    // The diagonal col - row = d starts on row 0 or column 0.
    for (int32_t d = -LongestOffset; d <= LongestOffset; ++d)
        MarkRunsAlong(d > 0 ? d : 0, d < 0 ? -d : 0, 1, 1);
}

void MarkDiagonalsDownLeft()
{
    // The diagonal col + row = s starts on row 0 or column 9.
    const int32_t last = BoardSize - 1;
    for (int32_t s = MinRun - 1; s <= 2 * last - (MinRun - 1); ++s)
        MarkRunsAlong(s < last ? s : last, s < last ? 0 : s - last, -1, 1);
}

int32_t PointsFor(int32_t removed)
{
    if (removed > MinRun)
        return removed + (removed - MinRun) * (removed - MinRun + 1) / 2;
    return removed;
}

void RemoveMarkedStones()
{
    int32_t removed = 0;
    for (int32_t col = 0; col < BoardSize; ++col)
        for (int32_t row = 0; row < BoardSize; ++row)
            if (CellMarks(col, row) == 1) {
                CellMarks(col, row) = 0;
                Board(col, row) = 0;
                ++removed;
            }
    NothingRemoved = removed < MinRun;
    Score += PointsFor(removed);
}
