#include "ShutdownSignals.h"
#include "TForm1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Names the taskbar button and captions the error box.
    QApplication::setApplicationName(QStringLiteral("Lumaro"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    QuitOnTerminationSignals();

    TForm1 form;
    form.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    QApplication::exec();
    // Leaving this scope destroys the window, which saves the high scores.
    return 0;
}
