#pragma once

#include <cstdint>

// Marks in CellMarks every cell of a run of five or more stones of one colour
// along a column, a row or either diagonal. Only ever sets marks.
void MarkLines();
void MarkDiagonalsDownRight();
void MarkDiagonalsDownLeft();
// Empties the marked cells, clears every mark, sets NothingRemoved and adds
// the points for the cells removed (the bonus is reckoned on the total).
void RemoveMarkedStones();

// Points for n stones removed in one pass: n + (n-5)(n-4)/2 above five.
int32_t PointsFor(int32_t removed);
