#pragma once

class QWidget;

// Centres a top-level window, frame and all, on the primary screen's
// available area, as the player sees it. Call before showing the window.
//
// The frame comes from the window manager and is known only once the window
// is mapped: the window is first placed with the frame of another shown
// window of the program as its estimate (none at start-up), and moved once
// more when its own frame turns out different. Where the compositor places
// windows (Wayland), the window is left to it.
void CentreOnScreen(QWidget *window);
