#pragma once

// Opens the game window that a benchmark drives, at its first call: shown on
// the offscreen platform, in a scratch working directory (the window reads
// and writes highscor.dat where it runs). The application and the window are
// never destroyed: at exit Qt's own globals would go first, and the window's
// destruction crash.
void OpenWindow();
