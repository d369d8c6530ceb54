#include "ui/ShutdownSignals.h"

#include "scores/HighScoreFile.h"
#include "toolkit/ErrorBox.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>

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

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

void EndTheSession()
{
    terminationRequested = true;
    SetErrorBoxesUnattended(true);
    // The name prompt's loop returns "closed"; its caller goes on and enters
    // the default answer before control comes back to the message loop.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
            dialog->reject();
    // Does nothing before the message loop has started or after it ended.
    QCoreApplication::quit();
}

// Runs among the exit handlers, after the function-local statics made later
// than its registration are gone: it reaches only the tables and standard
// error.
void SaveIfTheWindowLives()
{
    if (!Form1)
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

void SaveWhenTheDisplayIsLost() { std::atexit(SaveIfTheWindowLives); }
