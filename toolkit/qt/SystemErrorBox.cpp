#include "toolkit/SystemErrorBox.h"

#include "toolkit/qt/NormalState.h"
#include "toolkit/qt/ScreenCentre.h"
#include "toolkit/qt/ScreenText.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

void ShowSystemErrorBox(const std::string &text)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), ScreenText(text), QMessageBox::Ok,
        QApplication::activeWindow());
    // Like the window and the prompt; at start-up there is no window yet to
    // place it over.
    CentreOnScreen(&box);
    KeepInNormalState(&box);
    box.exec();
}

void WriteErrorLine(const std::string &text)
{
    std::fprintf(stderr, "%s: %s\n", QCoreApplication::applicationName().toLocal8Bit().constData(),
        ScreenText(text).toLocal8Bit().constData());
    std::fflush(stderr);
}
