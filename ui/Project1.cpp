#include "toolkit/ScreenCentre.h"
#include "ui/ShutdownSignals.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts when no display plugin starts (no display, or an unknown
// -platform); while the application starts, such a fatal message is passed
// on to the player and ends the run with status 1 instead of SIGABRT.
QtMessageHandler qtHandler = nullptr;

void ExitOnFatalStartupMessage(QtMsgType Type, const QMessageLogContext &Context, const QString &Message)
{
    if (Type != QtFatalMsg) {
        qtHandler(Type, Context, Message);
        return;
    }
    std::fprintf(stderr, "lumaro: cannot open a window: %s\n", qPrintable(Message));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    // The play area is pixel art: on a scaled display every picture pixel
    // becomes a whole block of device pixels, never a blurred fraction.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    qtHandler = qInstallMessageHandler(ExitOnFatalStartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(qtHandler);
    // The application's title: it names the taskbar button and captions the
    // window and the error box.
    QApplication::setApplicationName(QStringLiteral("Lumaro"));
    // Lets docks match the window to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.lumaro.Lumaro"));
    // One size, sharp in a taskbar at scales 1 and 2: each size more is
    // decoded at start-up and sent to the X server. Docks take the desktop
    // entry's icons, which the name above links.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icons/lumaro-48.png")));
    QuitOnTerminationSignals();
    SaveWhenTheDisplayIsLost([] { return Form1 != nullptr; });

    // Leaving this scope destroys the window, which saves the high scores.
    TForm1 form;
    // A termination signal while the window was being created (with the
    // error box of a failed load open) ends the run before it opens.
    if (TerminationRequested())
        return 0;
    CentreOnScreen(&form);
    form.show();
    QApplication::exec();
    return 0;
}
