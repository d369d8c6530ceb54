/*
 * Opens one window per process, in the initializer of a static that runs at the first call only.
 */
#include "bench/BenchWindow.h"

#include "ui/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

void OpenWindow()
{
    static const bool opened = [] {
        // QApplication keeps a reference to argc, so these must outlive the call.
        static int argc = 1;
        static char name[] = "lumaro_bench";
        static char *argv[] = {name, nullptr};
        // Qt chooses its platform while the application is constructed, so this comes first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        static QTemporaryDir scratch;
        QDir::setCurrent(scratch.path());
        (new TForm1)->Show();
        QApplication::processEvents();
        return true;
    }();
    (void)opened;
}
