/*
 * Points the X11 tests at the Windows program by overriding what the base class starts:
 * GameProgram() is a runner, GameArguments() hands it the prefix and the game, and
 * GameEnvironment() adds the display and a home inside the build. SetUp() calls Wine() with no
 * program of its own to make the prefix before a test starts the game. usesWine_ is set just
 * before that, so TearDown() ends the prefix's server even when making the prefix failed.
 */
#include "tests/e2e/WineEndToEndFixture.h"

#include "tests/e2e/TXServer.h"

#include <QDir>
#include <QFileInfo>

QString TWineEndToEndTest::Prefix() { return QStringLiteral(LUMARO_WINE_DIR "/prefix"); }

void TWineEndToEndTest::SetUp()
{
    if (QStringLiteral(LUMARO_WINDOWS_BUILD).isEmpty())
        GTEST_SKIP() << "no Windows build: configure with -DLUMARO_WINDOWS_BUILD=<its folder> (scripts/test.sh names "
                        "build-windows) to run the Windows program under Wine";
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral(LUMARO_WINDOWS_GAME)))
        << "the Windows build has no " << LUMARO_WINDOWS_GAME;
    TX11EndToEndTest::SetUp();
    // A skip or a fatal failure in the base leaves only the base's SetUp(), so it has to be asked
    // for here before anything is started in the prefix.
    if (IsSkipped() || HasFatalFailure())
        return;
    // Making the prefix takes seconds, more than a window is waited for.
    usesWine_ = true;
    ASSERT_EQ(Wine({}, nullptr, PrefixLimit), 0) << "the Wine prefix could not be made in " << Prefix().toStdString();
}

void TWineEndToEndTest::TearDown()
{
    TX11EndToEndTest::TearDown();
    if (!usesWine_)
        return;
    QProcess server;
    QProcessEnvironment env = GameEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), Prefix());
    server.setProcessEnvironment(env);
    server.start(QStringLiteral("/usr/lib/wine/wineserver64"), {QStringLiteral("-k")});
    if (!server.waitForFinished(Milliseconds(AnswerLimit)))
        ADD_FAILURE() << "the prefix's Wine server did not end within " << AnswerLimit.count() << " s";
}

QProcessEnvironment TWineEndToEndTest::GameEnvironment() const
{
    QProcessEnvironment env = Environment();
    env.insert(QStringLiteral("LUMARO_WINE_DISPLAY"), TXServer::Instance().Display());
    env.insert(QStringLiteral("HOME"), QStringLiteral(LUMARO_WINE_DIR "/home"));
    return env;
}

QString TWineEndToEndTest::GameProgram() const { return QStringLiteral(LUMARO_WINE_RUNNER); }

QStringList TWineEndToEndTest::GameArguments() const { return {Prefix(), QStringLiteral(LUMARO_WINDOWS_GAME)}; }

// GameEnvironment() is virtual, so what a derived fixture adds to it reaches these programs as
// well as the game.
int TWineEndToEndTest::Wine(const QStringList &args, QString *output, std::chrono::milliseconds limit)
{
    QDir().mkpath(QStringLiteral(LUMARO_WINE_DIR "/home"));
    QProcess wine;
    wine.setProcessEnvironment(GameEnvironment());
    wine.setProcessChannelMode(QProcess::MergedChannels);
    wine.start(GameProgram(), QStringList {Prefix()} + args);
    if (!wine.waitForFinished(Milliseconds(limit))) {
        ADD_FAILURE() << "Wine " << args.join(u' ').toStdString() << " did not end within " << limit.count() / 1000
                      << " s: " << wine.readAll().toStdString();
        wine.kill();
        wine.waitForFinished();
        return -1;
    }
    const QByteArray out = wine.readAll();
    if (output)
        *output = QString::fromLocal8Bit(out);
    // A program that crashed gives -1 too, but with no failure recorded here: the caller has to
    // check the code.
    return wine.exitStatus() == QProcess::NormalExit ? wine.exitCode() : -1;
}

QString TWineEndToEndTest::UserProfile() const
{
    const QDir users(Prefix() + QStringLiteral("/drive_c/users"));
    for (const QString &name : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name != QStringLiteral("Public"))
            return users.filePath(name);
    return {};
}
