#include "toolkit/ErrorBox.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>

#include <cstdio>

namespace {

std::function<void(const QString &)> &Handler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

bool unattended = false;

// The boxes whose modal loops are running, innermost last.
QList<QPointer<QMessageBox>> &OpenBoxes()
{
    static QList<QPointer<QMessageBox>> boxes;
    return boxes;
}

void ReportOnStandardError(const QString &text)
{
    std::fprintf(stderr, "Lumaro: %s\n", text.toLocal8Bit().constData());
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
    QMessageBox box(
        QMessageBox::Critical, QStringLiteral("Lumaro"), text, QMessageBox::Ok, QApplication::activeWindow());
    OpenBoxes().append(&box);
    box.exec();
    OpenBoxes().removeAll(&box);
    // Closed by SetErrorBoxesUnattended, not by a person: nobody has read it.
    if (unattended)
        ReportOnStandardError(text);
}

void SetErrorBoxesUnattended(bool value)
{
    unattended = value;
    if (!unattended)
        return;
    for (const QPointer<QMessageBox> &box : OpenBoxes())
        if (box)
            box->done(QMessageBox::Ok);
}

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
