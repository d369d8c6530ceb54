#pragma once

#include "tests/WaitLimits.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

#include <sys/types.h>

// Where the build put things, and what the installed tree is called.
namespace Packaging {
inline const QString AppId = QStringLiteral(LUMARO_APP_ID);
inline const QString BuildDir = QStringLiteral(LUMARO_BUILD_DIR);
inline const QString SourceDir = QStringLiteral(LUMARO_SOURCE_DIR);
inline const QString BinDir = QStringLiteral(LUMARO_INSTALL_BINDIR);
inline const QString DataDir = QStringLiteral(LUMARO_INSTALL_DATADIR);
inline const QString ManDir = QStringLiteral(LUMARO_INSTALL_MANDIR);
inline const QString DocDir = QStringLiteral(LUMARO_INSTALL_DOCDIR);
// The hicolor theme's sizes of the desktop icon.
inline constexpr int IconSizes[] = {LUMARO_ICON_SIZES};
} // namespace Packaging

struct TCommandResult {
    int ExitCode = -1;
    bool Finished = false;
    QString Output; // standard output and standard error, interleaved
    // The limit that the program did not end within, if it did not.
    std::chrono::milliseconds Limit {0};
    QString Describe() const;
};

// Runs a program directly, never through a shell, so no argument is ever
// split or expanded. No standard input; a hang fails at the limit.
TCommandResult RunCommand(const QString &Program, const QStringList &Arguments,
    const std::optional<QProcessEnvironment> &Environment = std::nullopt, const QString &WorkingDirectory = {},
    std::chrono::milliseconds Limit = ProgramLimit);

// A program that the test needs from the system, by its name on PATH; empty
// when it is missing.
QString SystemProgram(const QString &Name);

// `cmake --install` of this build into a fresh prefix that lives as long as
// the object, under the given umask. The prefix has a space in its name, as a
// user's may.
class TInstalledTree {
public:
    explicit TInstalledTree(mode_t Umask = 022);
    bool Ok() const { return ok_; }
    const QString &Log() const { return log_; }
    QString Prefix() const { return dir_.filePath(QStringLiteral("my prefix")); }
    QString Path(const QString &Relative) const { return Prefix() + QLatin1Char('/') + Relative; }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
    QString log_;
};

// Looks for the program on PATH and fails the calling test when it is missing.
#define REQUIRE_PROGRAM(variable, name)                                                                                \
    const QString variable = SystemProgram(name);                                                                      \
    ASSERT_FALSE(variable.isEmpty()) << name << " is missing; scripts/setup.sh test installs it"

// The hosts of the addresses in the text, of web addresses (scheme://host...)
// and mail addresses (name@host) alike, and of those the ones in a domain
// that can never resolve (RFC 2606 and 6761 reserve them).
struct TAddressHosts {
    QStringList All;
    QStringList Reserved;
};
TAddressHosts AddressHosts(const QString &Text);

// What an installed program should not carry, as readelf shows it: a
// RUNPATH or RPATH, or the compiler's .comment section. Also says so when
// the file is no dynamically linked program at all, or readelf is missing.
QStringList UnwantedElfParts(const QString &Program);

// The text of a gzip-compressed file; empty when it cannot be read.
QByteArray Gunzip(const QString &Path);

QByteArray ReadFileBytes(const QString &Path);
bool WriteFileBytes(const QString &Path, const QByteArray &Bytes);
