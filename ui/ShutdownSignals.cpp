#include "ui/ShutdownSignals.h"

#include "scores/HighScoreFile.h"
#include "toolkit/ErrorBox.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only do async-signal-safe work, so it just writes a byte
// that whichever event loop runs (the main one, or a box's) picks up.
int signalPipe[2] = {-1, -1};
bool terminationRequested = false;
// Whether the window still lives, as the main block that owns it tells.
bool (*windowLives)() = nullptr;

void OnSignal(int)
{
    // The interrupted code may be about to read errno.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// The one place a session ends on a signal. Every running event loop ends:
// a box's as well as the message loop, and also a box's that runs before the
// message loop has started (the error box of a failed load), which quit()
// would leave running. The name prompt then returns "closed" and its caller
// enters the default answer before control comes back to the message loop.
void EndTheSession()
{
    terminationRequested = true;
    SetErrorBoxesUnattended(true);
    QCoreApplication::exit(0);
}

// Runs among the exit handlers, after the function-local statics made later
// than its registration are gone: it reaches only the tables and standard
// error.
void SaveIfTheWindowLives()
{
    if (!windowLives || !windowLives())
        return;
    try {
        SaveHighScores();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
            qPrintable(ErrorBoxText(QString::fromLocal8Bit(error.what()))));
        ::_exit(1);
    }
    ::_exit(0);
}

} // namespace

void QuitOnTerminationSignals()
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        [[maybe_unused]] const ssize_t got = read(signalPipe[0], bytes, sizeof bytes);
        EndTheSession();
    });

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // A repeat of the same signal ends the game at once, by the signal's
    // default action. A logout's SIGTERM followed by SIGHUP is no repeat.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool TerminationRequested() { return terminationRequested; }

void SaveWhenTheDisplayIsLost(bool (*windowLivesNow)())
{
    windowLives = windowLivesNow;
    std::atexit(SaveIfTheWindowLives);
}
