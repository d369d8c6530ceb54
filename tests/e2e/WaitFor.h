#pragma once

#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <thread>

// Polls condition until it holds or timeoutMs have passed; true if it held.
// Generous by default: the game starts slowly in a sanitizer build on a
// loaded machine, and a wait ends as soon as its condition holds.
// The condition is looked at again every PollInterval: often enough that a
// wait ends soon after the X server or the game has changed, seldom enough
// that the looking costs the game under test no time.
inline constexpr std::chrono::milliseconds PollInterval {50};

inline bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (condition())
            return true;
        std::this_thread::sleep_for(PollInterval);
    }
    return condition();
}
