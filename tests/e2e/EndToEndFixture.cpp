/*
 * Runs the game as a child process and gives tests its exit state, error output and score file.
 * SetUp() must succeed before StartGame(), and score bytes a test wants loaded are written between
 * the two.
 */
#include "tests/e2e/EndToEndFixture.h"

#include <QFile>

void TEndToEndTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid()) << dir_.errorString().toStdString();
    // Goes to dir_, not GameDirectory(): an override may rely on what its fixture creates only
    // after this returns.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMARO_SOURCE_DIR "/readme.txt"), dir_.filePath("readme.txt")));
    background_
        = QImage(QStringLiteral(LUMARO_SOURCE_DIR "/assets/background.bmp")).convertToFormat(QImage::Format_RGB32);
    // Converting a null image leaves it null, so the checks below still catch an unreadable file.
    tiles_ = QImage(QStringLiteral(LUMARO_SOURCE_DIR "/assets/tiles.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(background_.isNull());
    ASSERT_FALSE(tiles_.isNull());
}

void TEndToEndTest::TearDown()
{
    if (game_.state() != QProcess::NotRunning) {
        game_.kill();
        // Reaps the killed game before its directory is removed.
        game_.waitForFinished();
    }
}

bool TEndToEndTest::StartGame(const QProcessEnvironment &env)
{
    game_.setProcessEnvironment(env);
    game_.setWorkingDirectory(GameDirectory());
    game_.start(GameProgram(), GameArguments());
    if (game_.waitForStarted())
        return true;
    ADD_FAILURE() << "the game did not start: " << game_.errorString().toStdString();
    return false;
}

// A zero timeout polls without blocking.
bool TEndToEndTest::Ended() { return game_.state() == QProcess::NotRunning || game_.waitForFinished(0); }

bool TEndToEndTest::WaitForExit(std::chrono::milliseconds limit)
{
    // waitForFinished() says false for a game that has already ended.
    if (game_.state() != QProcess::NotRunning)
        game_.waitForFinished(Milliseconds(limit));
    // A game ended by a signal gives false.
    return game_.state() == QProcess::NotRunning && game_.exitStatus() == QProcess::NormalExit;
}

// Reading drains the buffer, so a second call returns only newer output.
QString TEndToEndTest::StandardError() { return QString::fromLocal8Bit(game_.readAllStandardError()); }

QByteArray TEndToEndTest::ScoreFile() const
{
    QFile file(GameDirectory() + QStringLiteral("/highscor.dat"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TEndToEndTest::WriteScoreFile(const QByteArray &bytes) const
{
    QFile file(GameDirectory() + QStringLiteral("/highscor.dat"));
    // WriteOnly truncates; the destructor flushes and closes.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
