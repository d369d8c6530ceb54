#pragma once

class QWidget;

// Keeps a window of a fixed size in its normal state: a window manager's
// maximize or fullscreen request (a double click on the title bar, a key of
// its own) is undone as soon as it has been made, so that the window keeps
// its frame, its size and its place. For the main window and every box.
void KeepInNormalState(QWidget *window);
