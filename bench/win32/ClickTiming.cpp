/*
 * Keeps the timing function until the first frame, then the window too, and runs the function from
 * a timer's callback, which prints the median.
 */
#include "bench/win32/ClickTiming.h"

#include "bench/win32/FirstFrameProbe.h"

#include <algorithm>
#include <cstdio>

namespace {

std::vector<long long> (*timed)(HWND picture);
HWND picture;

void CALLBACK TimeAndPrint(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The timer would repeat, so it is killed before the presses run.
    KillTimer(nullptr, timer);
    std::vector<long long> times = timed(picture);
    const size_t middle = times.size() / 2;
    // Of 201 times, the 101st smallest lands at index 100; the rest need no full sort.
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle), times.end());
    std::printf("click %lld %d\n", times[middle], static_cast<int>(times.size()));
    std::fflush(stdout);
}

void StartPresses(HWND window)
{
    picture = window;
    SetTimer(nullptr, 0, 0, TimeAndPrint);
}

} // namespace

long long Nanoseconds()
{
    static const long long frequency = [] {
        LARGE_INTEGER perSecond;
        QueryPerformanceFrequency(&perSecond);
        return perSecond.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Whole seconds and the remainder are scaled apart to keep the products small: at 10,000,000
    // ticks a second, 25,000,000 ticks give 2 s plus 500,000,000 ns.
    return now.QuadPart / frequency * 1000000000LL + now.QuadPart % frequency * 1000000000LL / frequency;
}

void TimeClicksAfterFirstFrame(std::vector<long long> (*timePresses)(HWND picture))
{
    timed = timePresses;
    AfterFirstFrame(StartPresses);
}
