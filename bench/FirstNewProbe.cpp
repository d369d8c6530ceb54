// Linked only into bench_first_new, the game's own main with this probe, never
// into the game itself. It plays the player who starts the game and chooses
// Game > New: once the first frame is on the display it waits a player's
// pause, then times Game > New until its frame is on the display, and does
// the same three times more, each after the same pause. The later ones meet
// the processor's caches as cold as the first one does, so the difference is
// the work the game does only once. One more New straight after the last
// shows the cost with warm caches. It then prints one line to standard output:
//     first-new <first ns> <later ns> <later ns> <later ns> <warm ns> <first instructions> <later instructions>
// (the instructions of the first New and of the first later one in user
// space, -1 where the processor's counters cannot be read), and the game
// goes on as usual.

#include "bench/AfterFirstFrame.h"
#include "ui/TForm1.h"

#include <QCoreApplication>
#include <QTimer>

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// About the shortest a player takes from seeing the window to choosing New.
constexpr int PauseMilliseconds = 300;
constexpr int LaterNewCount = 3;

// The instructions this thread runs in user space; -1 without counters.
class TInstructionCounter {
public:
    TInstructionCounter()
    {
        perf_event_attr attributes {};
        attributes.type = PERF_TYPE_HARDWARE;
        attributes.size = sizeof attributes;
        attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
        attributes.exclude_kernel = 1;
        attributes.exclude_hv = 1;
        fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
    }

    long long Read() const
    {
        long long count = 0;
        return fd_ >= 0 && read(fd_, &count, sizeof count) == sizeof count ? count : -1;
    }

private:
    int fd_;
};

struct TNewCost {
    long long Nanoseconds;
    long long Instructions;
};

// Game > New as the menu gives it, and the repaint of the window that shows
// the new board.
TNewCost ChooseNew(const TInstructionCounter &counter)
{
    const long long instructionsBefore = counter.Read();
    const auto start = std::chrono::steady_clock::now();
    Form1->New1->Click();
    QCoreApplication::processEvents();
    const auto end = std::chrono::steady_clock::now();
    const long long instructionsAfter = counter.Read();
    return {std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count(),
        instructionsBefore < 0 ? -1 : instructionsAfter - instructionsBefore};
}

void Report(const std::vector<TNewCost> &paused, const TNewCost &warm)
{
    std::printf("first-new");
    for (const TNewCost &cost : paused)
        std::printf(" %lld", cost.Nanoseconds);
    std::printf(" %lld %lld %lld\n", warm.Nanoseconds, paused[0].Instructions, paused[1].Instructions);
    std::fflush(stdout);
}

// Chooses New after each pause, one after another, then once more at once.
void PlayNewGames()
{
    static const TInstructionCounter counter;
    static std::vector<TNewCost> paused;
    paused.push_back(ChooseNew(counter));
    if (paused.size() <= LaterNewCount) {
        QTimer::singleShot(PauseMilliseconds, [] { PlayNewGames(); });
        return;
    }
    Report(paused, ChooseNew(counter));
}

// Counted from the first frame, as the first-frame probe counts.
void InstallProbe()
{
    AfterFirstFrame([] { QTimer::singleShot(PauseMilliseconds, [] { PlayNewGames(); }); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
