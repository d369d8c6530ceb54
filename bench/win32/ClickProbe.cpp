// Linked into the bare window's benchmark build beside FirstFrameProbe.cpp.
// After the first frame it times presses on the picture, each with the
// repaint it asks for, until the repaint is drawn, and prints one line:
//     click <median ns> <presses>
// The bare window repaints its whole picture at a press: the least that a
// move that drops three can cost.

#include "bench/win32/FirstFrameProbe.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Presses = 201;
HWND picture;

long long Nanoseconds()
{
    static const long long frequency = [] {
        LARGE_INTEGER perSecond;
        QueryPerformanceFrequency(&perSecond);
        return perSecond.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart / frequency * 1000000000LL + now.QuadPart % frequency * 1000000000LL / frequency;
}

void CALLBACK TimePresses(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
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
    std::nth_element(times.begin(), times.begin() + Presses / 2, times.end());
    std::printf("click %lld %d\n", times[Presses / 2], Presses);
    std::fflush(stdout);
}

// From the message loop, not from inside the paint that made the first frame.
void StartPresses(HWND window)
{
    picture = window;
    SetTimer(nullptr, 0, 0, TimePresses);
}

const bool registered = [] {
    AfterFirstFrame(StartPresses);
    return true;
}();

} // namespace
