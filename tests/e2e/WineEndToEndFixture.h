#pragma once

#include "tests/e2e/X11EndToEndFixture.h"

#include <QString>
#include <QStringList>

// The Windows program under Wine on the suite's X server, from the Windows
// build that the Linux build was configured with (LUMARO_WINDOWS_BUILD; the
// tests skip without one). Every Wine test runs in one prefix of this build,
// one test at a time, and the prefix's server goes at the end of each, so
// that the next test's programs meet a desktop on their own display. Wine's
// home is inside the build too: nothing is written into the real home.
class TWineEndToEndTest : public TX11EndToEndTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QProcessEnvironment GameEnvironment() const override;
    QString GameProgram() const override;
    QStringList GameArguments() const override;

    // Runs a program of the prefix (wineboot.exe) or a Windows program on
    // the Linux side to its end; its exit code, or -1 with a failure
    // recorded when it did not end within timeoutMs. Its output is kept
    // where asked.
    int Wine(const QStringList &args, QString *output = nullptr, std::chrono::milliseconds limit = ProgramLimit);

    // The folder of the prefix's user, C:\users\<name>, on the Linux side.
    QString UserProfile() const;

    static QString Prefix();

private:
    // A skipped test has started nothing in the prefix.
    bool usesWine_ = false;
};
