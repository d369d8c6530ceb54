#pragma once

// Makes SIGTERM, SIGINT and SIGHUP end the game the way Exit does, whatever
// is on screen, so that the window is destroyed normally and the high scores
// are saved: a Ctrl+C in the terminal, a logout or a service stop must not
// lose the session's scores, nor wait for a person who is not there.
//
// On a signal every event loop ends, and with them the boxes that are open:
// the name prompt as if its close button had been pressed, so its default
// answer is entered; an error box as if OK had been pressed, its text going
// to standard error. From then on error boxes only write to standard error
// (so a save that fails at shut-down does not hold the process).
//
// The same signal a second time ends the game at once, even in the middle
// of the save: the person sending it will not wait. The file then holds its
// old or its new tables.
//
// Call once, after the application object exists.
void QuitOnTerminationSignals();

// True once a termination signal has been handled. A signal that arrives
// while the window is being created (the error box of a failed load is open
// then) cannot end a message loop that has not started: the caller checks
// this before it runs one.
bool TerminationRequested();

// Qt ends the process with exit() from inside the event loop when the
// connection to the display breaks, as at a logout; the window is then never
// destroyed and its save never runs. From this call on, such an end saves
// the tables itself, with any error on standard error, and the process ends
// with 0 when the save succeeded; windowLives says whether the window is
// still there to be saved for (once destroyed, it has saved). Call once,
// before the window is created.
void SaveWhenTheDisplayIsLost(bool (*windowLives)());
