#pragma once

#include <functional>

// For the probes that act once the first frame is on the display
// (FirstFrameProbe.cpp, FirstNewProbe.cpp): action runs once, from a zero
// timer after the first paint of the visible 300 x 200 picture. That paint
// runs inside the window's repaint, which flushes the window to the display
// once every widget has painted; the timer fires after that. Call it once
// the application exists.
void AfterFirstFrame(std::function<void()> action);
