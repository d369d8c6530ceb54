#include "HighScoreFile.h"
#include "ScoresTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using HighScoreCrash = TScratchDirectoryTest;

// A child saves two different sets of tables in turn, for ever, and is killed
// at a random moment; whatever the moment, the file is one set or the other.
TEST_F(HighScoreCrash, KilledDuringSavesLeavesTheOldOrTheNewFile)
{
    LoadHighScores();
    const QByteArray oldBytes = FileBytesOfTables();
    InsertHighScore(6, 777, QStringLiteral("Ann"));
    InsertHighScore(10, 55, QStringLiteral("Bob"));
    const QByteArray newBytes = FileBytesOfTables();
    ASSERT_NE(oldBytes, newBytes);

    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);
    int sawOld = 0;
    int sawNew = 0;
    constexpr int Kills = 500;
    for (int kill = 0; kill < Kills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            (void)!::write(ready[1], "r", 1);
            for (bool odd = false;; odd = !odd) {
                SetTablesFromFileBytes(odd ? oldBytes : newBytes);
                try {
                    SaveHighScores();
                } catch (...) {
                    ::_exit(1);
                }
            }
        }
        ::close(ready[1]);
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(generator)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself at kill " << kill;

        const QByteArray now = ReadFileBytes("highscor.dat");
        ASSERT_TRUE(now == oldBytes || now == newBytes)
            << "kill " << kill << " left " << now.size() << " bytes that are neither file";
        (now == oldBytes ? sawOld : sawNew) += 1;
    }
    // Both outcomes occur, so the kills did land between and inside saves.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

} // namespace
