/*
 * Runs outside programs for the packaging tests and turns what they print or leave on disk into
 * values a test can compare. The cmake installation, the readelf inspection and the gzip
 * decompression all go through one blocking call, whose result holds exit code, merged output and
 * whether the program ended normally in time. Helpers report failure in their return value or
 * stored state rather than by assertion, so the calling test has to check it. The program's entry
 * point is here too.
 */
#include "tests/packaging/PackagingTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

QString TCommandResult::Describe() const
{
    return (Finished ? QStringLiteral("exit code %1").arg(ExitCode)
                     : QStringLiteral("did not finish within %1 s").arg(Limit.count() / 1000))
        + QStringLiteral(", output:\n") + Output;
}

TCommandResult RunCommand(const QString &Program, const QStringList &Arguments,
    const std::optional<QProcessEnvironment> &Environment, const QString &WorkingDirectory,
    std::chrono::milliseconds Limit)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setInputChannelMode(QProcess::ManagedInputChannel);
    if (Environment)
        process.setProcessEnvironment(*Environment);
    if (!WorkingDirectory.isEmpty())
        process.setWorkingDirectory(WorkingDirectory);
    process.start(Program, Arguments);
    process.closeWriteChannel();

    // The defaults already mean failure, exit code -1 and not finished, so a program that cannot
    // start returns with only the error text filled in.
    TCommandResult result;
    if (!process.waitForStarted()) {
        result.Output = process.errorString();
        return result;
    }
    // A crash within the limit counts as not finished too, so callers test Finished before they
    // trust ExitCode.
    result.Finished = process.waitForFinished(Milliseconds(Limit)) && process.exitStatus() == QProcess::NormalExit;
    if (!result.Finished) {
        result.Limit = Limit;
        process.kill();
        // Waits for the killed process to end, so that its remaining output can be read below and
        // no running child is left to the destructor.
        process.waitForFinished();
    }
    result.ExitCode = process.exitCode();
    result.Output = QString::fromLocal8Bit(process.readAll());
    return result;
}

QString SystemProgram(const QString &Name) { return QStandardPaths::findExecutable(Name); }

TInstalledTree::TInstalledTree(mode_t Umask)
{
    if (!dir_.isValid()) {
        log_ = dir_.errorString();
        return;
    }
    // DESTDIR from the caller's environment would move the tree elsewhere.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DESTDIR"));
    // The installer inherits the umask.
    const mode_t previous = ::umask(Umask);
    const TCommandResult r = RunCommand(QStringLiteral(LUMARO_CMAKE_COMMAND),
        {QStringLiteral("--install"), Packaging::BuildDir, QStringLiteral("--prefix"), Prefix()}, env);
    ::umask(previous);
    ok_ = r.Finished && r.ExitCode == 0;
    log_ = r.Describe();
}

TAddressHosts AddressHosts(const QString &Text)
{
    static const QRegularExpression url(QStringLiteral("\\b[a-z][a-z0-9+.-]*://([^/\\s\"'<>]+)"));
    static const QRegularExpression mail(QStringLiteral("[A-Za-z0-9._%+-]+@([A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+)"));
    static const QRegularExpression reserved(
        QStringLiteral("(^|\\.)(invalid|test|example|localhost|example\\.com|example\\.net|example\\.org)$"));
    TAddressHosts hosts;
    const auto add = [&hosts](const QString &Host) {
        hosts.All.append(Host);
        if (reserved.match(Host).hasMatch())
            hosts.Reserved.append(Host);
    };
    // The host of a web address, without user name and port.
    for (auto it = url.globalMatch(Text); it.hasNext();)
        add(it.next().captured(1).section(QLatin1Char('@'), -1).section(QLatin1Char(':'), 0, 0).toLower());
    // A mail address outside a web address ("https://user@host" counts once).
    for (auto it = mail.globalMatch(Text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // On the first line lastIndexOf gives -1, so the line starts at 0. The match is skipped
        // only when an unbroken run without spaces leads from "://" up to it.
        const qsizetype lineStart = Text.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
        const QString before = Text.mid(lineStart, m.capturedStart() - lineStart);
        if (!before.contains(QRegularExpression(QStringLiteral("://\\S*$"))))
            add(m.captured(1).toLower());
    }
    return hosts;
}

QStringList UnwantedElfParts(const QString &Program)
{
    const QString readelf = SystemProgram(QStringLiteral("readelf"));
    if (readelf.isEmpty())
        return {QStringLiteral("readelf is missing; scripts/setup.sh test installs it")};
    const TCommandResult dynamic = RunCommand(readelf, {QStringLiteral("--dynamic"), Program});
    const TCommandResult sections
        = RunCommand(readelf, {QStringLiteral("--section-headers"), QStringLiteral("--wide"), Program});
    // Without this check, empty or unusable readelf output would look like a program with nothing
    // unwanted in it.
    if (dynamic.ExitCode != 0 || !dynamic.Output.contains(QStringLiteral("(NEEDED)"))
        || !sections.Output.contains(QStringLiteral(" .text ")))
        return {QStringLiteral("no dynamically linked program: ") + dynamic.Describe()};
    QStringList unwanted;
    // With the multiline option $ matches at each line's end, so every entry is reported
    // separately.
    static const QRegularExpression path(
        QStringLiteral("\\((RUNPATH|RPATH)\\).*$"), QRegularExpression::MultilineOption);
    for (auto it = path.globalMatch(dynamic.Output); it.hasNext();)
        unwanted.append(it.next().captured(0));
    if (sections.Output.contains(QStringLiteral(" .comment ")))
        unwanted.append(QStringLiteral("section .comment"));
    return unwanted;
}

QByteArray Gunzip(const QString &Path)
{
    // The output passes through a QString, so this suits text, not arbitrary bytes.
    const TCommandResult r = RunCommand(SystemProgram(QStringLiteral("gzip")), {QStringLiteral("-dc"), Path});
    return r.Finished && r.ExitCode == 0 ? r.Output.toUtf8() : QByteArray();
}

QByteArray ReadFileBytes(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFileBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(Bytes) == Bytes.size();
}

// QProcess needs an application object for its child-process bookkeeping.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
