#pragma once

// The game's end on a termination request is TApplication's
// (EndSessionOnTerminationRequests); the save it leads to is the window's.
//
// Qt ends the process with exit() from inside the event loop when the
// connection to the display breaks, as at a logout; the window is then never
// destroyed and its save never runs. From this call on, such an end saves
// the tables itself, with any error on standard error, and the process ends
// with 0 when the save succeeded; windowLives says whether the window is
// still there to be saved for (once destroyed, it has saved). Call once,
// before the window is created.
void SaveWhenTheDisplayIsLost(bool (*windowLives)());
