#pragma once

#include <windows.h>

#include <vector>

// What the click probes (ClickProbe.cpp, GameClickProbe.cpp) share.

// The performance counter, in nanoseconds.
long long Nanoseconds();

// Once the first frame is on the screen, runs timePresses with the window
// that painted it, from the message loop rather than from inside that
// paint, and prints the median of the times it returns in one line:
//     click <median ns> <presses>
// Called before main, from a static initializer.
void TimeClicksAfterFirstFrame(std::vector<long long> (*timePresses)(HWND picture));
