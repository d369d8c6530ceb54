#include <QApplication>

#include <gmock/gmock.h>

// The widget tests run on Qt's offscreen platform, whoever starts them: they
// must never open a window on a real display.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
