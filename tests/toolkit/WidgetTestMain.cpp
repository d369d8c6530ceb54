#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

// The widget tests run on Qt's offscreen platform, whoever starts them: they
// must never open a window on a real display. Each run works in an empty
// directory of its own, since every window reads and writes highscor.dat in
// the working directory and test processes run side by side.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The title the game's main block gives the application.
    QApplication::setApplicationName(QStringLiteral("Lumaro"));
    testing::InitGoogleMock(&argc, argv);
    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()))
        return 1;
    const int result = RUN_ALL_TESTS();
    QDir::setCurrent(QDir::tempPath());
    return result;
}
