/*
 * Runs the X server script once, on the first Instance() call, and keeps either the display it
 * printed or the reason it failed.
 */
#include "tests/e2e/TXServer.h"

#include "tests/e2e/WaitFor.h"

TXServer &TXServer::Instance()
{
    static TXServer server;
    return server;
}

TXServer::TXServer()
{
    process_.start(QStringLiteral("sh"),
        {QStringLiteral(LUMARO_SOURCE_DIR "/tests/e2e/xvfb.sh"),
            QStringLiteral("%1x%2").arg(ScreenWidth).arg(ScreenHeight)});
    QByteArray out;
    // Output can arrive in pieces, so it is gathered until a newline ends the number; a script
    // that exits early also ends the wait.
    WaitFor([&] {
        process_.waitForReadyRead(100);
        out += process_.readAllStandardOutput();
        return out.contains('\n') || process_.state() != QProcess::Running;
    });
    bool number = false;
    out.trimmed().toInt(&number);
    // Printed "99\n" becomes ":99"; empty or non-numeric output sets the problem instead.
    if (number && process_.state() == QProcess::Running)
        display_ = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
    else
        problem_ = QStringLiteral("Xvfb named no display within %1 s: ").arg(AnswerLimit.count())
            + QString::fromLocal8Bit(process_.readAllStandardError());
}

TXServer::~TXServer()
{
    process_.terminate();
    if (!process_.waitForFinished(Milliseconds(AnswerLimit)))
        process_.kill();
    // Reaps the process after kill(); returns at once if terminate() was enough.
    process_.waitForFinished();
}
