#pragma once

#include <QElapsedTimer>
#include <QThread>

#include <functional>

// Polls condition until it holds or timeoutMs have passed; true if it held.
// Generous by default: the game starts slowly in a sanitizer build on a
// loaded machine, and a wait ends as soon as its condition holds.
inline bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    return condition();
}
