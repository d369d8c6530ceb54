// The test line of debian/rules, which a package build with its tests runs
// in dh_auto_test, on a build folder of made-up tests: it runs the
// display-free ones, as many at once as the options' parallel= says, and
// fails when one fails or none is there. (Under nocheck dh leaves the line
// out.)
#include "tests/packaging/PackagingTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace Packaging;

namespace {

// How a made-up test behaves. Each leaves a file of its name behind; the two
// tests that meet open one FIFO, the first to write, the second to read, and
// each open waits for the other's: they pass only when both run at once.
enum class TRulesTestWay { Passes, Fails, MeetsTheOther };

struct TRulesTest {
    QString Name;
    bool DisplayFree;
    TRulesTestWay Way;
};

struct TRulesLineCase {
    std::string Situation;
    QString Options; // DEB_BUILD_OPTIONS
    std::vector<TRulesTest> Tests;
    bool Succeeds;
    QStringList Ran;

    friend void PrintTo(const TRulesLineCase &row, std::ostream *out) { *out << row.Situation; }
};

QString RulesTestScript(const TRulesTest &test, const QString &meeting, bool writes)
{
    const QString mark = QStringLiteral("touch '%1'").arg(test.Name);
    switch (test.Way) {
    case TRulesTestWay::Passes:
        return mark;
    case TRulesTestWay::Fails:
        return mark + QStringLiteral("; exit 1");
    case TRulesTestWay::MeetsTheOther:
        return mark
            + QStringLiteral(
                "; timeout %1 sh -c '%2' '%3' || { echo 'the other test did not start within %1 s'; exit 1; }")
                  .arg(AnswerLimit.count())
                  .arg(writes ? QStringLiteral("echo > \"$0\"") : QStringLiteral("cat \"$0\" >/dev/null"))
                  .arg(meeting);
    }
    return {};
}

class DebianRulesTestLine : public testing::TestWithParam<TRulesLineCase> {};

TEST_P(DebianRulesTestLine, RunsTheDisplayFreeTestsAsTheOptionsSay)
{
    const TRulesLineCase &row = GetParam();
    REQUIRE_PROGRAM(make, "make");
    REQUIRE_PROGRAM(architecture, "dpkg-architecture");
    const TCommandResult host = RunCommand(architecture, {"-qDEB_HOST_GNU_TYPE"});
    ASSERT_TRUE(host.Finished && host.ExitCode == 0) << host.Describe().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder that dh_auto_configure would have made, holding only what
    // ctest reads of it.
    const QString build = dir.filePath("obj-" + host.Output.trimmed());
    const QString ran = dir.filePath("ran");
    ASSERT_TRUE(QDir().mkpath(build) && QDir().mkpath(ran));
    const QString meeting = dir.filePath("meeting");
    ASSERT_EQ(::mkfifo(QFile::encodeName(meeting).constData(), 0600), 0) << std::strerror(errno);
    QByteArray tests;
    for (const TRulesTest &test : row.Tests) {
        tests += QStringLiteral("add_test(%1 /bin/sh -c [==[%2]==])\n"
                                "set_tests_properties(%1 PROPERTIES WORKING_DIRECTORY [==[%3]==]%4)\n")
                     .arg(test.Name, RulesTestScript(test, meeting, &test == &row.Tests.front()), ran,
                         test.DisplayFree ? QStringLiteral(" LABELS display-free") : QString())
                     .toUtf8();
    }
    ASSERT_TRUE(WriteFileBytes(build + "/CTestTestfile.cmake", tests));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DEB_BUILD_OPTIONS", row.Options);

    const TCommandResult r
        = RunCommand(make, {"-f", SourceDir + "/debian/rules", "override_dh_auto_test"}, env, dir.path());

    ASSERT_TRUE(r.Finished) << r.Describe().toStdString();
    EXPECT_EQ(r.ExitCode == 0, row.Succeeds) << r.Describe().toStdString();
    QStringList seen = QDir(ran).entryList(QDir::Files);
    seen.sort();
    EXPECT_EQ(seen, row.Ran) << r.Describe().toStdString();
    for (const TRulesTest &test : row.Tests) {
        if (test.Way == TRulesTestWay::Fails) {
            EXPECT_TRUE(r.Output.contains(test.Name + " (Failed)")) << "the failed test is not named";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Options, DebianRulesTestLine,
    testing::Values(
        TRulesLineCase {"OnlyTheDisplayFreeRun", "",
            {{"Free", true, TRulesTestWay::Passes}, {"Screen", false, TRulesTestWay::Passes}}, true, {"Free"}},
        TRulesLineCase {"AFailureFailsTheLine", "parallel=3",
            {{"Broken", true, TRulesTestWay::Fails}, {"Free", true, TRulesTestWay::Passes}}, false, {"Broken", "Free"}},
        TRulesLineCase {"NoDisplayFreeTestFailsTheLine", "", {{"Screen", false, TRulesTestWay::Passes}}, false, {}},
        TRulesLineCase {"ParallelRunsThatManyAtOnce", "parallel=2",
            {{"First", true, TRulesTestWay::MeetsTheOther}, {"Second", true, TRulesTestWay::MeetsTheOther}}, true,
            {"First", "Second"}}),
    [](const auto &info) { return info.param.Situation; });

} // namespace
