#pragma once

#include "toolkit/TBitmap.h"

#include <functional>
#include <string>
#include <vector>

// One game from fixed dice, painted by the game's own painters into a play
// area of its own, without a window, so that every platform paints it: the
// pictures of Linux, of Windows and of the browser are compared with one
// another through the committed tests/ui/pictures/<name>.bmp.
//
// The pictures, in order: "title", the title picture; "play", a game some
// moves in with a stone selected; "over", the finished game with its
// caption; "scores", the high-score screen of seven colours with names
// beyond ASCII. Each is handed to take while it is the play area's.
// Leaves the game state, the tables and the generator as at the start of a
// run.
inline const std::vector<std::string> FixedGamePictures = {"title", "play", "over", "scores"};
void PaintFixedGame(const std::function<void(const std::string &name, const TBitmap &picture)> &take);
