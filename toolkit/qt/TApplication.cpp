#include "toolkit/TApplication.h"

#include "toolkit/ApplicationTitle.h"
#include "toolkit/MessageLoop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Qt aborts when no display plugin starts (no display, or an unknown
// -platform); while the application starts, such a fatal message is passed
// on to the player and ends the run with status 1 instead of SIGABRT.
QtMessageHandler qtHandler = nullptr;

void ExitOnFatalStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "lumaro: cannot open a window: %s\n", qPrintable(message));
    std::fflush(stderr);
    std::_Exit(1);
}

// The handler may only do async-signal-safe work, so it just writes a byte
// that whichever event loop runs (the main one, or a box's) picks up.
int signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    // The interrupted code may be about to read errno.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

struct TApplication::TPlatform {
    TPlatform(int &argc, char **argv)
        : Application(argc, argv)
    {
    }
    QApplication Application;
};

TApplication::TApplication(int &argc, char **argv)
{
    // The play area is pixel art: on a scaled display every picture pixel
    // becomes a whole block of device pixels, never a blurred fraction.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    qtHandler = qInstallMessageHandler(ExitOnFatalStartupMessage);
    platform_ = std::make_unique<TPlatform>(argc, argv);
    qInstallMessageHandler(qtHandler);
}

TApplication::~TApplication() = default;

std::string TApplication::Title() { return QCoreApplication::applicationName().toLatin1().toStdString(); }

void TApplication::SetTitle(const std::string &title)
{
    QCoreApplication::setApplicationName(QString::fromLatin1(title.c_str()));
    ApplicationTitle = title;
}

void TApplication::SetIcon(const std::string &path)
{
    QApplication::setWindowIcon(QIcon(QString::fromStdString(path)));
}

void TApplication::SetDesktopEntry(const std::string &name)
{
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}

void RunMessageLoop() { QApplication::exec(); }

// Every running event loop ends: a box's as well as the message loop, and
// also a box's that runs before the message loop has started (the error box
// of a failed load), which quit() would leave running.
void EndEveryEventLoop() { QCoreApplication::exit(0); }

void TApplication::Terminate() { QCoreApplication::quit(); }

void TApplication::EndSessionOnTerminationRequests()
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
    // A repeat of the same signal ends the program at once, by the signal's
    // default action. A logout's SIGTERM followed by SIGHUP is no repeat.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// Runs among the exit handlers, after the function-local statics made later
// than this call are gone.
void TApplication::SetAbruptEndHandler(void (*handler)()) { std::atexit(handler); }

// The desktop's sessions end through the message loop: nothing is kept
// before.
void TApplication::SetKeepHandler(void (*)()) {}
void TApplication::KeepNow() {}

std::optional<uint32_t> TApplication::TestSeed() { return std::nullopt; }
