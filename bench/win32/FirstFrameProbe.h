#pragma once

#include <windows.h>

// For a probe that acts once the first frame is on the screen (ClickProbe.cpp):
// action runs once, right after the first-frame line, with the window that
// painted the picture. Called before main, from a static initializer.
void AfterFirstFrame(void (*action)(HWND picture));
