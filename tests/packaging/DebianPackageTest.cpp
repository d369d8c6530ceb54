#include "tests/packaging/PackagingTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>
#include <set>

using namespace Packaging;

namespace {

// One .deb per test program, made by cpack from this build into a scratch
// directory, so the build tree stays as it was.
class DebianPackage : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        const TCommandResult r = RunCommand(QStringLiteral(LUMARO_CPACK_COMMAND),
            {"--config", BuildDir + "/CPackConfig.cmake", "-G", "DEB", "-B", dir_->path()}, std::nullopt, {}, 300000);
        log_ = new QString(r.Describe());
        const QStringList debs = QDir(dir_->path()).entryList({"*.deb"}, QDir::Files);
        if (r.Finished && r.ExitCode == 0 && debs.size() == 1)
            deb_ = new QString(dir_->filePath(debs.first()));
        if (deb_) {
            const TCommandResult x = RunCommand(SystemProgram("dpkg-deb"), {"-x", *deb_, Unpacked()});
            if (!x.Finished || x.ExitCode != 0)
                *log_ += x.Describe();
        }
    }
    static void TearDownTestSuite()
    {
        delete deb_;
        delete log_;
        delete dir_;
        deb_ = nullptr;
        log_ = nullptr;
        dir_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(deb_, nullptr) << "cpack made no single .deb: " << log_->toStdString(); }

    // The package's files, unpacked as dpkg would place them below /.
    static QString Unpacked(const QString &Path = {}) { return dir_->filePath("root") + Path; }

    static TCommandResult DpkgDeb(const QStringList &Arguments)
    {
        return RunCommand(SystemProgram("dpkg-deb"), Arguments + QStringList {*deb_});
    }

    static QTemporaryDir *dir_;
    static QString *log_;
    static QString *deb_;
};

QTemporaryDir *DebianPackage::dir_ = nullptr;
QString *DebianPackage::log_ = nullptr;
QString *DebianPackage::deb_ = nullptr;

// Path to "mode owner/group" from `dpkg-deb -c`.
std::map<QString, QString> Listing(const QString &Output)
{
    std::map<QString, QString> entries;
    static const QRegularExpression line(
        "^(\\S+) (\\S+) +\\d+ \\S+ \\S+ \\.(/\\S*)$", QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(Output); it.hasNext();) {
        const auto m = it.next();
        entries[m.captured(3)] = m.captured(1) + " " + m.captured(2);
    }
    return entries;
}

// Debian keeps the programs of the games section in /usr/games.
const std::map<QString, QString> ExpectedFiles = {
    {"/usr/games/lumaro", "-rwxr-xr-x root/root"},
    {"/usr/games/lumaro-launcher", "-rwxr-xr-x root/root"},
    {"/usr/share/doc/lumaro/copyright", "-rw-r--r-- root/root"},
    {"/usr/share/doc/lumaro/changelog.gz", "-rw-r--r-- root/root"},
    {"/usr/share/man/man6/lumaro.6.gz", "-rw-r--r-- root/root"},
    {"/usr/share/man/man6/lumaro-launcher.6.gz", "-rw-r--r-- root/root"},
    {"/usr/share/lumaro/readme.txt", "-rw-r--r-- root/root"},
    {"/usr/share/applications/" + AppId + ".desktop", "-rw-r--r-- root/root"},
    {"/usr/share/metainfo/" + AppId + ".metainfo.xml", "-rw-r--r-- root/root"},
    {"/usr/share/icons/hicolor/32x32/apps/" + AppId + ".png", "-rw-r--r-- root/root"},
    {"/usr/share/icons/hicolor/48x48/apps/" + AppId + ".png", "-rw-r--r-- root/root"},
    {"/usr/share/icons/hicolor/64x64/apps/" + AppId + ".png", "-rw-r--r-- root/root"},
    {"/usr/share/icons/hicolor/128x128/apps/" + AppId + ".png", "-rw-r--r-- root/root"},
};

TEST_F(DebianPackage, HoldsTheInstalledFilesUnderUsrAndNothingElse)
{
    const TCommandResult r = DpkgDeb({"-c"});
    std::cout << "dpkg-deb -c " << QFileInfo(*deb_).fileName().toStdString() << ":\n"
              << r.Output.toStdString() << std::endl;
    ASSERT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();

    std::map<QString, QString> files;
    for (const auto &[path, mode] : Listing(r.Output)) {
        if (mode.startsWith('d'))
            EXPECT_EQ(mode, "drwxr-xr-x root/root") << path.toStdString();
        else
            files[path] = mode;
    }
    EXPECT_EQ(files, ExpectedFiles);
}

struct TControlFieldCase {
    const char *Field;
    QRegularExpression Value;
};

TEST_F(DebianPackage, ControlFieldsDescribeAGamePackage)
{
    const std::vector<TControlFieldCase> fields = {
        {"Package", QRegularExpression("^lumaro$")},
        {"Version", QRegularExpression("^" + QRegularExpression::escape(LUMARO_VERSION) + "$")},
        {"Architecture", QRegularExpression("^[a-z0-9]+$")},
        {"Section", QRegularExpression("^games$")},
        {"Maintainer", QRegularExpression("^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")},
        // From dpkg-shlibdeps, and what the game loads at run time.
        {"Depends", QRegularExpression("(^|, )libqt6widgets6 \\(>= 6\\.[^)]*\\)(,|$)")},
        {"Depends", QRegularExpression("(^|, )libc6 \\(>= [^)]*\\)(,|$)")},
        {"Depends", QRegularExpression("(^|, )qt6-qpa-plugins(,|$)")},
        {"Depends", QRegularExpression("(^|, )fonts-dejavu-core(,|$)")},
        // Help opens readme.txt through xdg-open.
        {"Depends", QRegularExpression("(^|, )xdg-utils(,|$)")},
        {"Recommends", QRegularExpression("^qt6-wayland$")},
        // A synopsis line, then the long text on lines of its own.
        {"Description", QRegularExpression("^\\S.*\\n \\S")},
    };
    const TCommandResult all = DpkgDeb({"-f"});
    std::cout << "dpkg-deb -f:\n" << all.Output.toStdString() << std::endl;
    ASSERT_TRUE(all.Finished && all.ExitCode == 0) << all.Describe().toStdString();
    EXPECT_EQ(AddressHosts(all.Output).Reserved, QStringList {}) << "a Homepage that can never resolve";
    for (const TControlFieldCase &c : fields) {
        const TCommandResult f = RunCommand(SystemProgram("dpkg-deb"), {"-f", *deb_, c.Field});
        ASSERT_TRUE(f.Finished && f.ExitCode == 0) << f.Describe().toStdString();
        EXPECT_TRUE(c.Value.match(f.Output.trimmed()).hasMatch()) << c.Field << ": " << f.Output.toStdString();
    }
}

// Tags that lintian still reports at the info level, each with the reason it
// stays. Any other tag, and every error or warning, fails the test.
const std::set<QString> AcceptedLintianTags = {
    // The launcher copies the help into the player's data directory and the
    // game opens it there: it is data of the program, not documentation.
    "package-contains-documentation-outside-usr-share-doc [usr/share/lumaro/readme.txt]",
    // The game is built with _FORTIFY_SOURCE=2, but every libc call it makes
    // either has a size the compiler proves in bounds or writes to an object
    // of unknown size, so no call needs a checked variant (HardenedGame below
    // checks the flag).
    "hardening-no-fortify-functions [usr/games/lumaro]",
};

TEST_F(DebianPackage, LintianFindsNoErrorsNoWarningsAndOnlyTheAcceptedInfo)
{
    if (!ShippingBuild)
        GTEST_SKIP() << "a sanitizer or Debug build is not the package that ships";
    REQUIRE_PROGRAM(lintian, "lintian");
    const TCommandResult r = RunCommand(lintian, {"-EvIL", "+pedantic", *deb_}, std::nullopt, {}, 300000);
    std::cout << "lintian -EvIL +pedantic:\n" << r.Output.toStdString() << std::endl;
    ASSERT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();

    // "X: lumaro: tag [context]"; N: lines are lintian's own notes.
    static const QRegularExpression tagLine("^([A-Z]): lumaro: (.*)$", QRegularExpression::MultilineOption);
    std::vector<std::string> unexpected;
    for (auto it = tagLine.globalMatch(r.Output); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1) != "I" || !AcceptedLintianTags.count(m.captured(2).trimmed()))
            unexpected.push_back(m.captured(0).toStdString());
    }
    EXPECT_EQ(unexpected, std::vector<std::string> {});
}

TEST_F(DebianPackage, GameCarriesNoRunpathAndNoCompilerNote)
{
    EXPECT_EQ(UnwantedElfParts(Unpacked("/usr/games/lumaro")), QStringList {});
}

TEST_F(DebianPackage, CopyrightIsMachineReadableAndNamesTheLicence)
{
    const QString copyright = QString::fromUtf8(ReadFileBytes(Unpacked("/usr/share/doc/lumaro/copyright")));
    EXPECT_TRUE(copyright.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        << copyright.toStdString();
    EXPECT_TRUE(copyright.contains(QRegularExpression("^Files: \\*$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(copyright.contains(QRegularExpression("^License: GPL-3\\+$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(copyright.contains("either version 3 of the License, or\n (at your option) any later version."));
    EXPECT_TRUE(copyright.contains("/usr/share/common-licenses/GPL-3"));
}

// A native package's changelog.gz is its Debian changelog.
TEST_F(DebianPackage, ChangelogOpensWithThisRelease)
{
    REQUIRE_PROGRAM(parser, "dpkg-parsechangelog");
    const QString changelog = Unpacked("/usr/share/doc/lumaro/changelog.gz");
    const QByteArray text = Gunzip(changelog);
    ASSERT_FALSE(text.isEmpty()) << "changelog.gz is no gzip file";
    const QString plain = dir_->filePath("changelog");
    ASSERT_TRUE(WriteFileBytes(plain, text));
    for (const auto &[field, value] :
        std::vector<std::pair<QString, QString>> {{"Source", "lumaro"}, {"Version", LUMARO_VERSION}}) {
        const TCommandResult r = RunCommand(parser, {"-l", plain, "-S", field});
        ASSERT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();
        EXPECT_EQ(r.Output.trimmed().toStdString(), value.toStdString()) << field.toStdString();
    }
}

struct TProtectionCase {
    const char *Name;
    const char *Line; // as hardening-check names the protection
    // Where hardening-check cannot tell from the program: its verdict then,
    // and the flag that gives the protection.
    const char *Undecided;
    const char *CompileFlag;
    friend void PrintTo(const TProtectionCase &c, std::ostream *os) { *os << c.Name; }
};

class HardenedGame : public DebianPackage, public testing::WithParamInterface<TProtectionCase> {
protected:
    // The compile commands of what goes into the game, from the build's
    // compile_commands.json: not the tests, the benchmarks or the art tool.
    static std::vector<QString> GameCompileCommands()
    {
        std::vector<QString> commands;
        const QJsonArray all = QJsonDocument::fromJson(ReadFileBytes(BuildDir + "/compile_commands.json")).array();
        for (const QJsonValue &entry : all) {
            const QString output = entry["output"].toString();
            if (!output.startsWith("tests/") && !output.startsWith("bench/") && !output.startsWith("fuzz/")
                && !output.contains("lumaro_drawart"))
                commands.push_back(entry["command"].toString() + " ");
        }
        return commands;
    }

    // Whether the C library's start files, which the linker puts into every
    // program, carry the x86 IBT and SHSTK property. The linker marks a
    // program only when every input has it; Debian 12's do not.
    static bool StartFilesHaveIbt()
    {
        for (const char *file : {"Scrt1.o", "crti.o", "crtn.o"}) {
            const TCommandResult path
                = RunCommand(QStringLiteral(LUMARO_CXX_COMPILER), {QStringLiteral("-print-file-name=%1").arg(file)});
            const TCommandResult notes = RunCommand(SystemProgram("readelf"), {"--notes", path.Output.trimmed()});
            if (!notes.Output.contains("x86 feature: IBT, SHSTK"))
                return false;
        }
        return true;
    }
};

// hardening-check reads the program from the package. Where it cannot tell
// from the program (no call needed a checked variant, no frame was large
// enough for a stack probe, or the system's start files lack the property
// the linker needs), the flag must still be on every compile of the game.
TEST_P(HardenedGame, HasTheProtection)
{
    if (!ShippingBuild)
        GTEST_SKIP() << "a sanitizer or Debug build is not the package that ships";
    REQUIRE_PROGRAM(check, "hardening-check");
    const TCommandResult r = RunCommand(check, {Unpacked("/usr/games/lumaro")});
    std::cout << "hardening-check:\n" << r.Output.toStdString() << std::endl;
    ASSERT_TRUE(r.Finished) << r.Describe().toStdString();
    const QRegularExpression line(
        "^ " + QRegularExpression::escape(GetParam().Line) + ": (.*)$", QRegularExpression::MultilineOption);
    const QString verdict = line.match(r.Output).captured(1);
    ASSERT_FALSE(verdict.isEmpty()) << "hardening-check says nothing of " << GetParam().Line;
    // "yes", or for fortify "yes (some protected functions found)".
    if (verdict == "yes" || verdict.startsWith("yes ("))
        return;
    ASSERT_TRUE(GetParam().Undecided && verdict == GetParam().Undecided)
        << GetParam().Line << ": " << verdict.toStdString();
    if (std::string(GetParam().Name) == "ControlFlow") {
        ASSERT_FALSE(StartFilesHaveIbt()) << "the start files allow control-flow protection, the program lacks it";
    }
    const std::vector<QString> commands = GameCompileCommands();
    ASSERT_GT(commands.size(), 10u);
    for (const QString &c : commands)
        EXPECT_TRUE(c.contains(QStringLiteral(" %1 ").arg(GetParam().CompileFlag))) << c.toStdString();
}

INSTANTIATE_TEST_SUITE_P(HardeningCheck, HardenedGame,
    testing::Values(TProtectionCase {"PositionIndependent", "Position Independent Executable", nullptr, nullptr},
        TProtectionCase {"StackProtector", "Stack protected", nullptr, nullptr},
        TProtectionCase {
            "Fortify", "Fortify Source functions", "no, only unprotected functions found!", "-D_FORTIFY_SOURCE=2"},
        TProtectionCase {"ReadOnlyRelocations", "Read-only relocations", nullptr, nullptr},
        TProtectionCase {"ImmediateBinding", "Immediate binding", nullptr, nullptr},
        TProtectionCase {"StackClash", "Stack clash protection",
            "unknown, no -fstack-clash-protection instructions found", "-fstack-clash-protection"},
        TProtectionCase {"ControlFlow", "Control flow integrity", "no, not found!", "-fcf-protection"}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
