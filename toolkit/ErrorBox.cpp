#include "toolkit/ErrorBox.h"

#include "toolkit/ScreenCentre.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

std::function<void(const QString &)> &Handler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

bool unattended = false;

void ReportOnStandardError(const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", QCoreApplication::applicationName().toLocal8Bit().constData(),
        text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void ShowErrorBox(const QString &message)
{
    const QString text = ErrorBoxText(message);
    if (unattended) {
        ReportOnStandardError(text);
        return;
    }
    if (Handler()) {
        Handler()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok,
        QApplication::activeWindow());
    // Like the window and the prompt; at start-up there is no window yet to
    // place it over.
    CentreOnScreen(&box);
    box.exec();
    // Ended with the session, not closed by a person: nobody has read it.
    if (unattended)
        ReportOnStandardError(text);
}

void SetErrorBoxesUnattended(bool value) { unattended = value; }

bool ErrorBoxesUnattended() { return unattended; }

void RunHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
}

void SetErrorBoxHandler(std::function<void(const QString &text)> handler) { Handler() = std::move(handler); }
