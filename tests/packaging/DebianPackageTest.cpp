#include "tests/packaging/PackagingTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>
#include <set>

using namespace Packaging;

namespace {

// The package that debian/rules made in the fixture DebianPackage.Build,
// unpacked once for every test here.
class DebianPackage : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        log_ = new QString;
        const QStringList debs = QDir(PackageDir).entryList({"lumaro_*.deb"}, QDir::Files);
        if (debs.size() == 1)
            deb_ = new QString(PackageDir + "/" + debs.first());
        else
            *log_ = "packages in " + PackageDir + ": " + debs.join(' ');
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
    void SetUp() override { ASSERT_NE(deb_, nullptr) << "no single lumaro .deb: " << log_->toStdString(); }

    // The package's files, unpacked as dpkg would place them below /.
    static QString Unpacked(const QString &Path = {}) { return dir_->filePath("root") + Path; }

    static TCommandResult DpkgDeb(const QStringList &Arguments)
    {
        return RunCommand(SystemProgram("dpkg-deb"), Arguments + QStringList {*deb_});
    }

    static inline const QString PackageDir = QStringLiteral(LUMARO_PACKAGE_DIR);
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
const std::map<QString, QString> ExpectedFiles = [] {
    std::map<QString, QString> files = {
        {"/usr/games/lumaro", "-rwxr-xr-x root/root"},
        {"/usr/games/lumaro-launcher", "-rwxr-xr-x root/root"},
        {"/usr/share/doc/lumaro/copyright", "-rw-r--r-- root/root"},
        {"/usr/share/doc/lumaro/changelog.gz", "-rw-r--r-- root/root"},
        {"/usr/share/doc/lumaro/changelog.Debian.gz", "-rw-r--r-- root/root"},
        {"/usr/share/man/man6/lumaro.6.gz", "-rw-r--r-- root/root"},
        {"/usr/share/man/man6/lumaro-launcher.6.gz", "-rw-r--r-- root/root"},
        {"/usr/share/lumaro/readme.txt", "-rw-r--r-- root/root"},
        {"/usr/share/applications/" + AppId + ".desktop", "-rw-r--r-- root/root"},
        {"/usr/share/metainfo/" + AppId + ".metainfo.xml", "-rw-r--r-- root/root"},
        {"/usr/share/lintian/overrides/lumaro", "-rw-r--r-- root/root"},
    };
    for (int size : IconSizes)
        files[QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId)]
            = "-rw-r--r-- root/root";
    return files;
}();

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

// The Debian revision of this release, from debian/changelog.
QString DebianVersion()
{
    return RunCommand(SystemProgram("dpkg-parsechangelog"), {"-l", SourceDir + "/debian/changelog", "-S", "Version"})
        .Output.trimmed();
}

struct TControlFieldCase {
    const char *Field;
    QRegularExpression Value;
};

TEST_F(DebianPackage, ControlFieldsDescribeAGamePackage)
{
    ASSERT_TRUE(DebianVersion().startsWith(LUMARO_VERSION "-")) << DebianVersion().toStdString();
    const std::vector<TControlFieldCase> fields = {
        {"Package", QRegularExpression("^lumaro$")},
        {"Version", QRegularExpression("^" + QRegularExpression::escape(DebianVersion()) + "$")},
        {"Architecture", QRegularExpression("^[a-z0-9]+$")},
        {"Section", QRegularExpression("^games$")},
        {"Maintainer", QRegularExpression("^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")},
        // From dpkg-shlibdeps: without them the game cannot start.
        {"Depends", QRegularExpression("(^|, )libqt6widgets6 \\(>= 6\\.[^)]*\\)(,|$)")},
        {"Depends", QRegularExpression("(^|, )libc6 \\(>= [^)]*\\)(,|$)")},
        // What the game loads at run time: Qt's display plugins.
        {"Depends", QRegularExpression("(^|, )qt6-qpa-plugins(,|$)")},
        {"Depends", QRegularExpression("^(?!.*xdg-utils)")},
        // The Wayland plugin, and xdg-open, which only Help needs.
        {"Recommends", QRegularExpression("^qt6-wayland, xdg-utils$")},
        // A synopsis line, then the long text on lines of its own.
        {"Description", QRegularExpression("^\\S.*\\n \\S")},
    };
    const TCommandResult all = DpkgDeb({"-f"});
    std::cout << "dpkg-deb -f:\n" << all.Output.toStdString() << std::endl;
    ASSERT_TRUE(all.Finished && all.ExitCode == 0) << all.Describe().toStdString();
    for (const TControlFieldCase &c : fields) {
        const TCommandResult f = RunCommand(SystemProgram("dpkg-deb"), {"-f", *deb_, c.Field});
        ASSERT_TRUE(f.Finished && f.ExitCode == 0) << f.Describe().toStdString();
        EXPECT_TRUE(c.Value.match(f.Output.trimmed()).hasMatch()) << c.Field << ": " << f.Output.toStdString();
    }
}

// Debian's format wants a mail address in Maintainer and in each changelog
// entry's trailer; where there is none to give, these fields hold the one
// placeholder, and nothing else in the package names a reserved domain.
TEST_F(DebianPackage, NamesNoAddressInAReservedDomainButTheMaintainerPlaceholder)
{
    const QString placeholder = QStringLiteral("lumaro.invalid");
    const TCommandResult control = DpkgDeb({"-f"});
    ASSERT_TRUE(control.Finished && control.ExitCode == 0) << control.Describe().toStdString();
    QStringList texts;
    for (const QString &line : control.Output.split('\n'))
        if (!line.startsWith("Maintainer: "))
            texts << line;
    for (const char *name : {"/usr/share/doc/lumaro/changelog.gz", "/usr/share/doc/lumaro/changelog.Debian.gz"})
        for (const QString &line : QString::fromUtf8(Gunzip(Unpacked(name))).split('\n'))
            if (!line.startsWith(" -- "))
                texts << line;
    QDirIterator it(Unpacked(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.endsWith(".gz") && !file.endsWith(".png") && !file.endsWith("/usr/games/lumaro"))
            texts << QString::fromUtf8(ReadFileBytes(file));
    }
    const QString all = texts.join('\n');
    EXPECT_EQ(AddressHosts(all).Reserved, QStringList {});
    EXPECT_GT(AddressHosts(all).All.size(), 0) << "the copyright file names its format by address";
    EXPECT_EQ(AddressHosts(control.Output).Reserved, QStringList {placeholder}) << "Maintainer";
}

// Tags that lintian still reports at the info level, or that the package
// overrides, each with the reason it stays. Any other tag, and every error
// or warning, fails the test.
const std::set<QString> AcceptedLintianTags = {
    // The launcher copies the help into the player's data directory and the
    // game opens it there: it is data of the program, not documentation.
    "I: lumaro: package-contains-documentation-outside-usr-share-doc [usr/share/lumaro/readme.txt]",
    // Overridden in debian/lumaro.lintian-overrides: the package is built
    // from the game's own tree, and no bug asked for it in Debian.
    "O: lumaro: initial-upload-closes-no-bugs [usr/share/doc/lumaro/changelog.Debian.gz:1]",
};

TEST_F(DebianPackage, LintianFindsNoErrorsNoWarningsAndOnlyTheAcceptedInfo)
{
    REQUIRE_PROGRAM(lintian, "lintian");
    const QStringList dbgsym = QDir(PackageDir).entryList({"lumaro-dbgsym_*.deb"}, QDir::Files);
    ASSERT_EQ(dbgsym.size(), 1) << "the debug symbols' package";
    const TCommandResult r
        = RunCommand(lintian, {"-EvIL", "+pedantic", "--show-overrides", *deb_, PackageDir + "/" + dbgsym.first()});
    std::cout << "lintian -EvIL +pedantic --show-overrides:\n" << r.Output.toStdString() << std::endl;
    ASSERT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();

    // "X: package: tag [context]"; N: lines are lintian's own notes.
    static const QRegularExpression tagLine("^[A-Z]: lumaro\\S*: .*$", QRegularExpression::MultilineOption);
    std::vector<std::string> unexpected;
    for (auto it = tagLine.globalMatch(r.Output); it.hasNext();) {
        const QString line = it.next().captured(0).trimmed();
        if (!line.startsWith("N:") && !AcceptedLintianTags.count(line))
            unexpected.push_back(line.toStdString());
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
    for (const char *files : {"^Files: \\*$", "^Files: debian/\\*$"})
        EXPECT_TRUE(copyright.contains(QRegularExpression(files, QRegularExpression::MultilineOption))) << files;
    EXPECT_TRUE(copyright.contains(QRegularExpression("^License: GPL-3\\+$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(copyright.contains("either version 3 of the License, or\n (at your option) any later version."));
    EXPECT_TRUE(copyright.contains("/usr/share/common-licenses/GPL-3"));
}

// changelog.gz is the game's own, changelog.Debian.gz the package's.
TEST_F(DebianPackage, ChangelogsOpenWithThisRelease)
{
    REQUIRE_PROGRAM(parser, "dpkg-parsechangelog");
    const std::vector<std::pair<QString, QString>> changelogs
        = {{"changelog.gz", LUMARO_VERSION}, {"changelog.Debian.gz", DebianVersion()}};
    for (const auto &[name, version] : changelogs) {
        const QByteArray text = Gunzip(Unpacked("/usr/share/doc/lumaro/" + name));
        ASSERT_FALSE(text.isEmpty()) << name.toStdString() << " is no gzip file";
        const QString plain = dir_->filePath(name + ".txt");
        ASSERT_TRUE(WriteFileBytes(plain, text));
        for (const auto &[field, value] :
            std::vector<std::pair<QString, QString>> {{"Source", "lumaro"}, {"Version", version}}) {
            const TCommandResult r = RunCommand(parser, {"-l", plain, "-S", field});
            ASSERT_TRUE(r.Finished && r.ExitCode == 0) << r.Describe().toStdString();
            EXPECT_EQ(r.Output.trimmed().toStdString(), value.toStdString())
                << name.toStdString() << " " << field.toStdString();
        }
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
    // hardening-check runs once for the program; each case reads its line.
    static void SetUpTestSuite()
    {
        DebianPackage::SetUpTestSuite();
        const QString check = SystemProgram("hardening-check");
        if (deb_ && !check.isEmpty())
            verdicts_ = new TCommandResult(RunCommand(check, {Unpacked("/usr/games/lumaro")}));
        if (verdicts_)
            std::cout << "hardening-check:\n" << verdicts_->Output.toStdString() << std::endl;
    }
    static void TearDownTestSuite()
    {
        delete verdicts_;
        verdicts_ = nullptr;
        DebianPackage::TearDownTestSuite();
    }

    // The compile commands of what goes into the game, from the package
    // build's compile_commands.json: not the tests or the art tool.
    static std::vector<QString> GameCompileCommands()
    {
        std::vector<QString> commands;
        const QStringList builds = QDir(PackageDir + "/lumaro").entryList({"obj-*"}, QDir::Dirs);
        if (builds.size() != 1)
            return commands;
        const QJsonArray all = QJsonDocument::fromJson(
            ReadFileBytes(PackageDir + "/lumaro/" + builds.first() + "/compile_commands.json"))
                                   .array();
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
    static bool StartFilesHaveIbt(const QString &Compiler)
    {
        for (const char *file : {"Scrt1.o", "crti.o", "crtn.o"}) {
            const TCommandResult path = RunCommand(Compiler, {QStringLiteral("-print-file-name=%1").arg(file)});
            const TCommandResult notes = RunCommand(SystemProgram("readelf"), {"--notes", path.Output.trimmed()});
            if (!notes.Output.contains("x86 feature: IBT, SHSTK"))
                return false;
        }
        return true;
    }

    static TCommandResult *verdicts_;
};

TCommandResult *HardenedGame::verdicts_ = nullptr;

// Where hardening-check cannot tell from the program (no frame was large
// enough for a stack probe, or the system's start files lack the property
// the linker needs), the flag must still be on every compile of the game.
TEST_P(HardenedGame, HasTheProtection)
{
    ASSERT_NE(verdicts_, nullptr) << "hardening-check is missing; scripts/setup.sh test installs it";
    ASSERT_TRUE(verdicts_->Finished) << verdicts_->Describe().toStdString();
    const QRegularExpression line(
        "^ " + QRegularExpression::escape(GetParam().Line) + ": (.*)$", QRegularExpression::MultilineOption);
    const QString verdict = line.match(verdicts_->Output).captured(1);
    ASSERT_FALSE(verdict.isEmpty()) << "hardening-check says nothing of " << GetParam().Line;
    // "yes", or for fortify "yes (some protected functions found)".
    if (verdict == "yes" || verdict.startsWith("yes ("))
        return;
    ASSERT_TRUE(GetParam().Undecided && verdict == GetParam().Undecided)
        << GetParam().Line << ": " << verdict.toStdString();
    const std::vector<QString> commands = GameCompileCommands();
    ASSERT_GT(commands.size(), 10u);
    if (std::string(GetParam().Name) == "ControlFlow") {
        const QString compiler = commands.front().section(' ', 0, 0, QString::SectionSkipEmpty);
        ASSERT_FALSE(StartFilesHaveIbt(compiler))
            << "the start files allow control-flow protection, the program lacks it";
    }
    for (const QString &c : commands)
        EXPECT_TRUE(c.contains(QStringLiteral(" %1 ").arg(GetParam().CompileFlag))) << c.toStdString();
}

INSTANTIATE_TEST_SUITE_P(HardeningCheck, HardenedGame,
    testing::Values(TProtectionCase {"PositionIndependent", "Position Independent Executable", nullptr, nullptr},
        TProtectionCase {"StackProtector", "Stack protected", nullptr, nullptr},
        TProtectionCase {"Fortify", "Fortify Source functions", nullptr, nullptr},
        TProtectionCase {"ReadOnlyRelocations", "Read-only relocations", nullptr, nullptr},
        TProtectionCase {"ImmediateBinding", "Immediate binding", nullptr, nullptr},
        TProtectionCase {"StackClash", "Stack clash protection",
            "unknown, no -fstack-clash-protection instructions found", "-fstack-clash-protection"},
        TProtectionCase {"ControlFlow", "Control flow integrity", "no, not found!", "-fcf-protection"}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
