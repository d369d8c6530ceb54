#include "tests/packaging/PackagingTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <map>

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
            {"--config", BuildDir + "/CPackConfig.cmake", "-G", "DEB", "-B", dir_->path()}, std::nullopt, {},
            300000);
        log_ = new QString(r.Describe());
        const QStringList debs = QDir(dir_->path()).entryList({"*.deb"}, QDir::Files);
        if (r.Finished && r.ExitCode == 0 && debs.size() == 1)
            deb_ = new QString(dir_->filePath(debs.first()));
    }
    static void TearDownTestSuite()
    {
        delete deb_;
        delete log_;
        delete dir_;
        deb_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(deb_, nullptr) << "cpack made no single .deb: " << log_->toStdString(); }

    static TCommandResult DpkgDeb(const QStringList &Arguments)
    {
        return RunCommand(SystemProgram("dpkg-deb"), Arguments + QStringList{*deb_});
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
    static const QRegularExpression line("^(\\S+) (\\S+) +\\d+ \\S+ \\S+ \\.(/\\S*)$",
        QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(Output); it.hasNext();) {
        const auto m = it.next();
        entries[m.captured(3)] = m.captured(1) + " " + m.captured(2);
    }
    return entries;
}

const std::map<QString, QString> ExpectedFiles = {
    {"/usr/bin/lumaro", "-rwxr-xr-x root/root"},
    {"/usr/bin/lumaro-launcher", "-rwxr-xr-x root/root"},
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

struct ControlFieldCase {
    const char *field;
    QRegularExpression value;
};

TEST_F(DebianPackage, ControlFieldsDescribeAGamePackage)
{
    const std::vector<ControlFieldCase> fields = {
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
        // A synopsis line, then the long text on lines of its own.
        {"Description", QRegularExpression("^\\S.*\\n \\S")},
    };
    const TCommandResult all = DpkgDeb({"-f"});
    std::cout << "dpkg-deb -f:\n" << all.Output.toStdString() << std::endl;
    ASSERT_TRUE(all.Finished && all.ExitCode == 0) << all.Describe().toStdString();
    for (const ControlFieldCase &c : fields) {
        const TCommandResult f = RunCommand(SystemProgram("dpkg-deb"), {"-f", *deb_, c.field});
        ASSERT_TRUE(f.Finished && f.ExitCode == 0) << f.Describe().toStdString();
        EXPECT_TRUE(c.value.match(f.Output.trimmed()).hasMatch()) << c.field << ": " << f.Output.toStdString();
    }
}

}
