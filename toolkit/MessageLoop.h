#pragma once

// The platform's half of the application object (toolkit/TApplication.cpp).

// Runs the program's message loop until Terminate or EndEveryEventLoop; a
// platform whose loop is another's (the browser's) waits in it, nested.
void RunMessageLoop();
// Ends every event loop that runs: the message loop and those of the boxes
// that are open, which end as if closed.
void EndEveryEventLoop();

// Shared: what a platform calls when the system asks the program to end
// (a termination signal, the end of the Windows session). The first request
// marks the session as ending, makes every box from then on write to
// standard error (nobody is taken to be at the screen), and ends every
// event loop; later ones do nothing more.
void EndTheSession();
