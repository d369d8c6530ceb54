#pragma once

#include "tests/WaitLimits.h"

#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <thread>

// Polls condition until it holds or the limit has passed; true if it held.
// The condition is looked at again every PollInterval: often enough that a
// wait ends soon after the X server or the game has changed, seldom enough
// that the looking costs the game under test no time.
inline constexpr std::chrono::milliseconds PollInterval {50};

inline bool WaitFor(const std::function<bool()> &condition, std::chrono::milliseconds limit = AnswerLimit)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limit.count()) {
        if (condition())
            return true;
        std::this_thread::sleep_for(PollInterval);
    }
    return condition();
}
