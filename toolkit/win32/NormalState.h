#pragma once

#include <windows.h>

// Keeps a window of a fixed size at its size and place, with its title bar
// on the screen: moved so that none of its title bar is on any screen, it
// goes back to where it was. That move is what a window manager's
// fullscreen request comes to under Wine: the window at the screen's corner,
// at its own size, its title bar above the screen, and the manager's
// fullscreen state kept until the program moves the window itself. On
// Windows a player's move leaves some of the title bar on a screen, so there
// the keeper does not act. A maximize needs nothing of it: the frames have no
// maximize box, so neither Windows nor a window manager under Wine offers
// one. For the main window and every box; Win32 code only.
void KeepInNormalState(HWND window);
