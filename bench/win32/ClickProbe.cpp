// Linked into the bare window's benchmark build beside FirstFrameProbe.cpp.
// After the first frame it times presses on the picture, each with the
// repaint it asks for, until the repaint is drawn, and prints one line:
//     click <median ns> <presses>
// The bare window repaints its whole picture at a press: the least that a
// move that drops three can cost.

#include "bench/win32/ClickTiming.h"

#include <vector>

namespace {

constexpr int Presses = 201;

std::vector<long long> TimePresses(HWND picture)
{
    const LPARAM centre = MAKELPARAM(150, 100);
    std::vector<long long> times;
    for (int i = 0; i < Presses; ++i) {
        const long long start = Nanoseconds();
        SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, centre);
        SendMessageW(picture, WM_LBUTTONUP, 0, centre);
        RedrawWindow(picture, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        times.push_back(Nanoseconds() - start);
    }
    return times;
}

const bool registered = [] {
    TimeClicksAfterFirstFrame(TimePresses);
    return true;
}();

} // namespace
