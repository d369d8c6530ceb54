// The Windows installer under Wine, as a player runs it: silently (/S) into
// the player's own programs folder, without an administrator. The shortcut
// starts the game in the player's folder, and the uninstaller takes the
// program and leaves the scores.
#include "tests/e2e/WaitFor.h"
#include "tests/e2e/WineEndToEndFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

const QString UninstallKey = QStringLiteral(R"(HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumaro)");

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The working folder a Windows shortcut (.lnk) names, empty when it names
// none: the link's flags say which parts follow its 76-byte header, and the
// working folder is the third of its counted strings.
QString WorkingFolder(const QByteArray &link)
{
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= link.size() ? quint16(uchar(link[at]) | uchar(link[at + 1]) << 8) : quint16(0);
    };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    if (link.size() < 76 || u32(0) != 76)
        return {};
    const quint32 flags = u32(20);
    constexpr quint32 HasIdList = 0x1, HasLinkInfo = 0x2, HasName = 0x4, HasRelativePath = 0x8, HasWorkingFolder = 0x10,
                      IsUnicode = 0x80;
    qsizetype at = 76;
    if (flags & HasIdList)
        at += 2 + u16(at);
    if (flags & HasLinkInfo)
        at += u32(at);
    const int unit = (flags & IsUnicode) ? 2 : 1;
    for (const quint32 part : {HasName, HasRelativePath})
        if (flags & part)
            at += 2 + unit * u16(at);
    if (!(flags & HasWorkingFolder))
        return {};
    const int count = u16(at);
    const QByteArray text = link.mid(at + 2, unit * count);
    QString folder = unit == 2 ? QString::fromUtf16(reinterpret_cast<const char16_t *>(text.constData()), count)
                               : QString::fromLatin1(text);
    // Wine counts the string's terminating NUL as well.
    if (folder.endsWith(QChar(u'\0')))
        folder.chop(1);
    return folder;
}

class WindowsInstaller : public TWineEndToEndTest {
protected:
    void SetUp() override
    {
        TWineEndToEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // What an earlier run left in the prefix.
        QDir(ProgramFolder()).removeRecursively();
        QDir(PlayerFolder()).removeRecursively();
        QFile::remove(Shortcut());
        Wine({QStringLiteral("reg.exe"), QStringLiteral("delete"), UninstallKey, QStringLiteral("/f")});
    }

    QString ProgramFolder() const { return UserProfile() + QStringLiteral("/AppData/Local/Programs/Lumaro"); }
    QString PlayerFolder() const { return UserProfile() + QStringLiteral("/AppData/Local/Lumaro"); }
    QString Shortcut() const
    {
        return UserProfile() + QStringLiteral("/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Lumaro.lnk");
    }
    static QString Shipped(const char *name)
    {
        return QStringLiteral(LUMARO_WINDOWS_BUILD "/packaging/windows/") + QLatin1String(name);
    }

    // Where the game that the shortcut starts keeps its scores.
    QString GameDirectory() const override { return PlayerFolder(); }

    int Install() { return Wine({QStringLiteral(LUMARO_WINDOWS_SETUP), QStringLiteral("/S")}); }

    // The uninstaller runs on from a copy of itself, so its end is seen in
    // the program folder's.
    void Uninstall()
    {
        ASSERT_EQ(Wine({ProgramFolder() + QStringLiteral("/uninstall.exe"), QStringLiteral("/S")}), 0);
        ASSERT_TRUE(WaitFor([&] { return !QFileInfo::exists(ProgramFolder()); }))
            << "the uninstaller left the program folder";
    }
};

TEST_F(WindowsInstaller, InstallsSilentlyStartsTheGameInThePlayersFolderAndUninstallsKeepingTheScores)
{
    ASSERT_EQ(Install(), 0);
    EXPECT_EQ(Bytes(ProgramFolder() + QStringLiteral("/lumaro.exe")), Bytes(QStringLiteral(LUMARO_WINDOWS_GAME)));
    EXPECT_EQ(Bytes(ProgramFolder() + QStringLiteral("/readme.txt")), Bytes(Shipped("readme.txt")));
    EXPECT_EQ(Bytes(ProgramFolder() + QStringLiteral("/COPYING.txt")), Bytes(Shipped("COPYING.txt")));
    EXPECT_TRUE(QFileInfo::exists(ProgramFolder() + QStringLiteral("/uninstall.exe")));
    EXPECT_EQ(Bytes(PlayerFolder() + QStringLiteral("/readme.txt")), Bytes(Shipped("readme.txt")))
        << "the help is in the player's folder";
    const QString user = QFileInfo(UserProfile()).fileName();
    EXPECT_EQ(WorkingFolder(Bytes(Shortcut())).toStdString(),
        QStringLiteral(R"(C:\users\%1\AppData\Local\Lumaro)").arg(user).toStdString());
    QString key;
    EXPECT_EQ(Wine({QStringLiteral("reg.exe"), QStringLiteral("query"), UninstallKey}, &key), 0);
    EXPECT_TRUE(key.contains(
        QStringLiteral(R"(UninstallString    REG_SZ    "C:\users\%1\AppData\Local\Programs\Lumaro\uninstall.exe")")
            .arg(user)))
        << key.toStdString();

    // The Start menu opens the shortcut as start.exe does, which hands the
    // game on and ends.
    ASSERT_EQ(Wine({QStringLiteral("start.exe"), QStringLiteral("/unix"), Shortcut()}), 0);
    QString window;
    ASSERT_TRUE(WaitFor([&] { return !(window = VisibleWindows().value(0)).isEmpty(); }))
        << "the shortcut started no game";
    WaitForTheTitle(window);
    EXPECT_EQ(ScoreFile().size(), 1120) << "the game started in the player's folder";
    EXPECT_EQ(Wine({QStringLiteral("wineboot.exe"), QStringLiteral("--end-session")}), 0);
    ASSERT_TRUE(WaitFor([&] { return VisibleWindows().isEmpty(); })) << "the game did not end with the session";

    ASSERT_NO_FATAL_FAILURE(Uninstall());
    EXPECT_FALSE(QFileInfo::exists(Shortcut())) << "the shortcut stayed";
    EXPECT_NE(Wine({QStringLiteral("reg.exe"), QStringLiteral("query"), UninstallKey}), 0) << "the key stayed";
    EXPECT_EQ(ScoreFile().size(), 1120) << "the scores stay";
    EXPECT_FALSE(QFileInfo::exists(PlayerFolder() + QStringLiteral("/readme.txt")))
        << "the help that the installation placed went with the program";
}

// A help the player changed is the player's: neither a second installation
// nor the uninstaller touches it.
TEST_F(WindowsInstaller, KeepsAHelpThePlayerChanged)
{
    ASSERT_EQ(Install(), 0);
    const QString help = PlayerFolder() + QStringLiteral("/readme.txt");
    {
        QFile file(help);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("My notes.\r\n");
    }
    const QByteArray changed = Bytes(help);

    ASSERT_EQ(Install(), 0);
    EXPECT_EQ(Bytes(help), changed) << "the second installation";
    ASSERT_NO_FATAL_FAILURE(Uninstall());
    EXPECT_EQ(Bytes(help), changed) << "the uninstaller";
}

// The values of a key as reg.exe query lists them: "    Name    REG_SZ    Value".
QMap<QString, QString> RegistryValues(const QString &listing)
{
    QMap<QString, QString> values;
    for (const QString &line : listing.split(u'\n')) {
        const QStringList fields = line.trimmed().split(QStringLiteral("    "));
        if (fields.size() == 3 && fields[1].startsWith(QStringLiteral("REG_")))
            values.insert(fields[0], fields[2]);
    }
    return values;
}

// An update goes where the installation before it went, and Settings › Apps
// then lists one Lumaro with everything it shows.
TEST_F(WindowsInstaller, AnUpdateGoesIntoTheFolderChosenBeforeAndKeepsOneCompleteEntry)
{
    const QString custom = UserProfile() + QStringLiteral("/Games/Lumaro");
    QDir(UserProfile() + QStringLiteral("/Games")).removeRecursively();
    const QString user = QFileInfo(UserProfile()).fileName();
    const QString windowsCustom = QStringLiteral(R"(C:\users\%1\Games\Lumaro)").arg(user);
    // /D comes last and unquoted, spaces and all.
    ASSERT_EQ(
        Wine({QStringLiteral(LUMARO_WINDOWS_SETUP), QStringLiteral("/S"), QStringLiteral("/D=") + windowsCustom}), 0);
    ASSERT_TRUE(QFileInfo::exists(custom + QStringLiteral("/lumaro.exe")));
    QFile::remove(custom + QStringLiteral("/COPYING.txt"));

    ASSERT_EQ(Install(), 0);
    EXPECT_FALSE(QFileInfo::exists(ProgramFolder())) << "the update made a second copy in the default folder";
    EXPECT_EQ(Bytes(custom + QStringLiteral("/COPYING.txt")), Bytes(Shipped("COPYING.txt")))
        << "the update did not renew the custom folder";
    EXPECT_EQ(Bytes(custom + QStringLiteral("/lumaro.exe")), Bytes(QStringLiteral(LUMARO_WINDOWS_GAME)));

    QString listing;
    ASSERT_EQ(Wine({QStringLiteral("reg.exe"), QStringLiteral("query"), UninstallKey}, &listing), 0);
    const QMap<QString, QString> values = RegistryValues(listing);
    const QMap<QString, QString> expected {
        {QStringLiteral("DisplayName"), QStringLiteral("Lumaro")},
        {QStringLiteral("DisplayVersion"), QStringLiteral(LUMARO_VERSION)},
        {QStringLiteral("Publisher"), QStringLiteral("The Lumaro developers")},
        {QStringLiteral("DisplayIcon"), windowsCustom + QStringLiteral(R"(\lumaro.exe)")},
        {QStringLiteral("InstallLocation"), windowsCustom},
        {QStringLiteral("UninstallString"), u'"' + windowsCustom + QStringLiteral(R"(\uninstall.exe")")},
        {QStringLiteral("QuietUninstallString"), u'"' + windowsCustom + QStringLiteral(R"(\uninstall.exe" /S)")},
        {QStringLiteral("NoModify"), QStringLiteral("0x1")},
        {QStringLiteral("NoRepair"), QStringLiteral("0x1")},
    };
    for (auto value = expected.begin(); value != expected.end(); ++value)
        EXPECT_EQ(values.value(value.key()).toStdString(), value.value().toStdString()) << value.key().toStdString();
    // The installed files, in KiB, rounded down: the game and the
    // uninstaller make up most of it.
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(custom).entryInfoList(QDir::Files))
        bytes += file.size();
    bool isNumber = false;
    EXPECT_EQ(values.value(QStringLiteral("EstimatedSize")).toLongLong(&isNumber, 16), bytes / 1024)
        << listing.toStdString();
    EXPECT_TRUE(isNumber);

    QString keys;
    Wine({QStringLiteral("reg.exe"), QStringLiteral("query"),
             QStringLiteral(R"(HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall)")},
        &keys);
    EXPECT_EQ(keys.count(QStringLiteral("Lumaro")), 1) << keys.toStdString();

    ASSERT_EQ(Wine({custom + QStringLiteral("/uninstall.exe"), QStringLiteral("/S")}), 0);
    ASSERT_TRUE(WaitFor([&] { return !QFileInfo::exists(custom); })) << "the uninstaller left the custom folder";
    EXPECT_FALSE(QFileInfo::exists(Shortcut()));
}

// The game holds its program open and writes its scores as it ends: a silent
// installation that finds it running ends with an error and leaves the
// installation as it was, down to a file the player damaged.
TEST_F(WindowsInstaller, ASilentInstallationWhileTheGameRunsFailsAndChangesNothing)
{
    ASSERT_EQ(Install(), 0);
    const QString licence = ProgramFolder() + QStringLiteral("/COPYING.txt");
    {
        QFile file(licence);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("damaged");
    }
    QString before;
    ASSERT_EQ(Wine({QStringLiteral("reg.exe"), QStringLiteral("query"), UninstallKey}, &before), 0);
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    WaitForTheTitle(window);

    EXPECT_EQ(Install(), 2) << "the installation went on while the game ran";
    EXPECT_EQ(Bytes(licence), QByteArray("damaged"));
    QString after;
    EXPECT_EQ(Wine({QStringLiteral("reg.exe"), QStringLiteral("query"), UninstallKey}, &after), 0);
    EXPECT_EQ(after.toStdString(), before.toStdString());

    Menu(window, QStringLiteral("g"), QStringLiteral("e"));
    ASSERT_TRUE(WaitForExit()) << "Exit did not end the game";
    EXPECT_EQ(Install(), 0) << "the game has ended";
    EXPECT_EQ(Bytes(licence), Bytes(Shipped("COPYING.txt")));
}

} // namespace
