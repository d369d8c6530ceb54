#include "toolkit/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

std::function<void(const QString &)> &Handler()
{
    static std::function<void(const QString &)> handler;
    return handler;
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
    if (Handler()) {
        Handler()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Lumaro"), text, QMessageBox::Ok,
        QApplication::activeWindow());
    box.exec();
}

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

void SetErrorBoxHandler(std::function<void(const QString &text)> handler)
{
    Handler() = std::move(handler);
}
