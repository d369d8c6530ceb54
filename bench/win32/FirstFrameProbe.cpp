// The Win32 counterpart of bench/FirstFrameProbe.cpp, linked only into the
// Windows benchmark builds. Once a visible window with a 300 x 200 client area
// has painted, it prints one line to standard output:
//     first-frame <Unix time in ns> <peak working set in kB>
// and the program goes on as usual. The time is the system's clock, the one
// clock that Wine and the Linux driver (bench/windows.py) share; the peak
// working set is what Wine reads as VmHWM.

#include "bench/win32/FirstFrameProbe.h"

#include <psapi.h>

#include <cstdio>

namespace {

constexpr LONG PictureWidth = 300;
constexpr LONG PictureHeight = 200;
// From 1601-01-01, where FILETIME counts from, to 1970-01-01, in 100 ns.
constexpr unsigned long long UnixEpoch = 116444736000000000ULL;

HHOOK afterSentMessages;
HHOOK onRetrievedMessages;
bool reported;
HWND dispatchedPaint;
// Constant-initialized, so that it may be set before this file's own
// initializers run.
void (*afterFirstFrame)(HWND picture) = nullptr;

long long UnixNanoseconds()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    ULARGE_INTEGER ticks;
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    return static_cast<long long>(ticks.QuadPart - UnixEpoch) * 100;
}

long long PeakWorkingSetKilobytes()
{
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long long>(counters.PeakWorkingSetSize / 1024);
}

bool IsPicture(HWND window)
{
    RECT client;
    return IsWindowVisible(window) && GetClientRect(window, &client) && client.right == PictureWidth
        && client.bottom == PictureHeight;
}

void Report(HWND picture)
{
    if (reported)
        return;
    reported = true;
    // Unhooked, so that the rest of the run pays nothing for the probe.
    UnhookWindowsHookEx(afterSentMessages);
    UnhookWindowsHookEx(onRetrievedMessages);
    // What GDI holds back in its batch is drawn before the clock is read.
    GdiFlush();
    std::printf("first-frame %lld %lld\n", UnixNanoseconds(), PeakWorkingSetKilobytes());
    std::fflush(stdout);
    if (afterFirstFrame)
        afterFirstFrame(picture);
}

// A paint sent by UpdateWindow or RedrawWindow: it has painted on return.
LRESULT CALLBACK AfterSentMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *message = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
    if (code == HC_ACTION && message->message == WM_PAINT && IsPicture(message->hwnd))
        Report(message->hwnd);
    return CallNextHookEx(afterSentMessages, code, wParam, lParam);
}

// A paint the message loop takes: it has painted by the time the loop takes
// its next message, which the probe posts to make sure there is one.
LRESULT CALLBACK OnRetrievedMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *message = reinterpret_cast<const MSG *>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        if (dispatchedPaint)
            Report(dispatchedPaint);
        else if (message->message == WM_PAINT && IsPicture(message->hwnd)) {
            dispatchedPaint = message->hwnd;
            PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
        }
    }
    return CallNextHookEx(onRetrievedMessages, code, wParam, lParam);
}

// Before main: the hooks watch the thread that creates the windows.
const bool installed = [] {
    afterSentMessages = SetWindowsHookExW(WH_CALLWNDPROCRET, AfterSentMessage, nullptr, GetCurrentThreadId());
    onRetrievedMessages = SetWindowsHookExW(WH_GETMESSAGE, OnRetrievedMessage, nullptr, GetCurrentThreadId());
    return afterSentMessages && onRetrievedMessages;
}();

} // namespace

void AfterFirstFrame(void (*action)(HWND picture)) { afterFirstFrame = action; }
