// Linked only into the benchmark builds of the game and of the reference
// window, never into the game itself. Once the first 300 x 200 picture has
// been painted and the window flushed to the display, it prints one line to
// standard output:
//     first-frame <CLOCK_MONOTONIC in ns> <VmHWM in kB>
// and the program goes on as usual. The start-up driver (bench/suite.py)
// takes the time from the moment it started the process.

#include "bench/AfterFirstFrame.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <cstdio>

namespace {

long PeakResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void Report()
{
    // steady_clock is CLOCK_MONOTONIC, the clock the driver reads too.
    const long long nanoseconds
        = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
              .count();
    std::printf("first-frame %lld %ld\n", nanoseconds, PeakResidentKilobytes());
    std::fflush(stdout);
}

void InstallProbe() { AfterFirstFrame(Report); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
