// Several games in one folder, each in a process of its own that runs the
// game's load and save: started together, ending in every order, a save
// that meets another game's lock, and a save held up while it holds the lock.
#include "scores/HighScoreFile.h"
#include "tests/scores/GamesTogether.h"
#include "tests/scores/ScoresTestSupport.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/posix/ReplaceFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads what fd has until its writer closes it, within the limit.
std::string ReadToTheEnd(int fd)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + AnswerLimit;
    for (;;) {
        pollfd ready {fd, POLLIN, 0};
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return text + "|timed out";
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}

// One game: it loads at once, enters its result (none for 0 points) and
// says "loaded"; it saves when the test says so and then reports the
// outcome. Its standard error is kept apart. Where holdUp is given, its save
// runs it once the new file is written (WhileTheNewFileWaits).
class TGame {
public:
    TGame(int32_t points, const std::string &name, void (*holdUp)() = nullptr)
    {
        int report[2], go[2], errors[2];
        if (::pipe(report) != 0 || ::pipe(go) != 0 || ::pipe(errors) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(errors[1], 2);
            const std::string load = LoadOutcome();
            if (points > 0)
                InsertHighScore(7, points, name);
            (void)!::write(report[1], "loaded|", 7);
            char byte;
            (void)!::read(go[0], &byte, 1);
            WhileTheNewFileWaits = holdUp;
            const std::string outcome = "load=" + load + "|save=" + SaveOutcome();
            (void)!::write(report[1], outcome.data(), outcome.size());
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(go[0]);
        ::close(errors[1]);
        report_ = report[0];
        go_ = go[1];
        errors_ = errors[0];
    }
    TGame(const TGame &) = delete;
    TGame &operator=(const TGame &) = delete;
    ~TGame()
    {
        for (int fd : {report_, go_, errors_})
            if (fd >= 0)
                ::close(fd);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    pid_t Pid() const { return pid_; }
    // True once the game has loaded and entered its result.
    bool Loaded()
    {
        char text[7] = {};
        pollfd ready {report_, POLLIN, 0};
        return ::poll(&ready, 1, Milliseconds(AnswerLimit)) == 1 && ::read(report_, text, sizeof text) == 7
            && std::string(text, 7) == "loaded|";
    }
    void Save() { (void)!::write(go_, "s", 1); }
    // What the game saw, once it has ended; a game that does not end within
    // the limit is killed.
    std::string Outcome()
    {
        const std::string outcome = ReadToTheEnd(report_);
        if (outcome.ends_with("|timed out"))
            ::kill(pid_, SIGKILL);
        ::waitpid(std::exchange(pid_, -1), nullptr, 0);
        return outcome;
    }
    std::string StandardError() { return ReadToTheEnd(errors_); }

private:
    pid_t pid_ = -1;
    int report_ = -1, go_ = -1, errors_ = -1;
};

// TGame as a game of the games-together table.
class TForkedGame : public TTogetherGame {
public:
    explicit TForkedGame(const TScore &player)
        : game_(player.Points, player.Name)
    {
    }
    std::string WaitUntilLoaded() override { return game_.Loaded() ? "" : "no \"loaded\" report"; }
    void Save() override { game_.Save(); }
    std::string Outcome() override { return game_.Outcome(); }

private:
    TGame game_;
};

class HighScoreGamesTogether : public TScratchDirectoryTest, public ::testing::WithParamInterface<TTogetherCase> {};

TEST_P(HighScoreGamesTogether, KeepEveryEnteredScore)
{
    ExpectEveryEnteredScoreKept(GetParam(), [](const TScore &player) { return std::make_unique<TForkedGame>(player); });
}

INSTANTIATE_TEST_SUITE_P(Games, HighScoreGamesTogether, ::testing::ValuesIn(TogetherCases()),
    [](const auto &info) { return info.param.Situation; });

using HighScoreFirstStartTogether = TScratchDirectoryTest;

// Four games started at the same moment in an empty folder, again and
// again: each reads the whole default file, whichever of them made it.
TEST_F(HighScoreFirstStartTogether, EveryLoadReadsTheWholeDefaultFile)
{
    constexpr int Rounds = 100;
    std::vector<std::string> failures;
    for (int round = 0; round < Rounds; ++round) {
        std::error_code ignored;
        fs::remove("highscor.dat", ignored);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<std::pair<pid_t, int>> games;
        for (int game = 0; game < 4; ++game) {
            int report[2];
            ASSERT_EQ(::pipe(report), 0);
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(start[1]);
                char byte;
                (void)!::read(start[0], &byte, 1);
                std::string seen = LoadOutcome();
                seen += FileBytesOfTables() == DefaultFileBytes() ? "|defaults" : "|other tables";
                (void)!::write(report[1], seen.data(), seen.size());
                ::_exit(0);
            }
            ::close(report[1]);
            games.emplace_back(pid, report[0]);
        }
        // Closing the pipe lets all four go at once.
        ::close(start[0]);
        ::close(start[1]);
        for (const auto &[pid, report] : games) {
            const std::string seen = ReadToTheEnd(report);
            ::close(report);
            ::waitpid(pid, nullptr, 0);
            if (seen != "ok|defaults")
                failures.push_back("round " + std::to_string(round) + ": " + seen);
        }
    }
    EXPECT_EQ(failures, std::vector<std::string> {});
    EXPECT_EQ(ReadFileBytes("highscor.dat").Hex(), DefaultFileBytes().Hex());
}

using HighScoreLockedFile = TScratchDirectoryTest;

// Another program holds the lock and never lets go: the save goes on
// without it after its wait, and says so.
TEST_F(HighScoreLockedFile, ALockThatStaysIsPassedAfterTheWait)
{
    WriteFileBytes("highscor.dat", DefaultFileBytes());
    // The line names the application by its title, whatever that is.
    ApplicationTitle = "Lumaro under test";
    TGame game(55, "Ann");
    ASSERT_TRUE(game.Loaded());
    const int held = ::open("highscor.dat", O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    game.Save();

    EXPECT_EQ(game.Outcome(), "load=ok|save=ok") << "the save did not end while the lock was held";
    EXPECT_EQ(game.StandardError(),
        "Lumaro under test: highscor.dat stayed locked by another program; saving without the lock.\n");
    EXPECT_EQ(TableOfSevenColours(ReadFileBytes("highscor.dat"))[0], "Ann 55");
    ::close(held);
}

// Whether process pid has the file at path open.
bool HasOpen(pid_t pid, const fs::path &path)
{
    std::error_code error;
    for (const auto &entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        if (fs::read_symlink(entry.path(), error) == path)
            return true;
    return false;
}

// Another game saves while this one waits for the lock: the new file that
// it leaves is the one this save enters its result into, not the old one
// the lock was waited for on.
TEST_F(HighScoreLockedFile, AnotherSaveEndingDuringTheWaitIsKept)
{
    WriteFileBytes("highscor.dat", DefaultFileBytes());
    const fs::path file = fs::absolute("highscor.dat");
    TGame game(45, "Bob");
    ASSERT_TRUE(game.Loaded());
    // Opened after the fork, so that the lock is the test's alone.
    const int held = ::open("highscor.dat", O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    game.Save();
    const auto deadline = std::chrono::steady_clock::now() + AnswerLimit;
    while (!HasOpen(game.Pid(), file) && std::chrono::steady_clock::now() < deadline)
        ::sched_yield();
    ASSERT_TRUE(HasOpen(game.Pid(), file)) << "the save never opened the file";
    // The other game's save: a new file renamed over the old, then its lock goes.
    SetTablesFromFileBytes(DefaultFileBytes());
    InsertHighScore(7, 55, "Ann");
    WriteFileBytes("other", FileBytesOfTables());
    ASSERT_EQ(::rename("other", "highscor.dat"), 0);
    ::close(held);

    EXPECT_EQ(game.Outcome(), "load=ok|save=ok");
    EXPECT_EQ(TableOfSevenColours(ReadFileBytes("highscor.dat")),
        (std::vector<std::string> {"Ann 55", "noone 50", "Bob 45", "noone 40", "noone 30"}));
    EXPECT_EQ(game.StandardError(), "");
}

// Where a held-up save says that it is held up: in its child, the writing
// end of a pipe of the test's.
int heldUpReport = -1;

// Once: a save that reads the file again replaces it a second time.
void SayHeldUp()
{
    WhileTheNewFileWaits = nullptr;
    (void)!::write(heldUpReport, "h", 1);
}

// A save slowed down to 3 s while it holds the lock, as on a slow or busy
// disk: longer than the lock's wait used to be, shorter than it is.
void SlowDisk()
{
    SayHeldUp();
    std::this_thread::sleep_for(std::chrono::seconds(3));
}

// A game stopped in the middle of its save (Ctrl+Z, a debugger), for longer
// than any save waits for its lock: it goes on when the test says so.
void StoppedGame()
{
    SayHeldUp();
    ::raise(SIGSTOP);
}

struct THeldUpCase {
    std::string Situation;
    void (*HoldUp)();
    // The games that end while the first one's save is held up, all at once.
    std::vector<TScore> Others;
    // What each of them says on standard error.
    std::string OthersSay;
    std::vector<std::string> Saved;

    friend void PrintTo(const THeldUpCase &row, std::ostream *out) { *out << row.Situation; }
};

class HighScoreHeldUpSave : public TScratchDirectoryTest, public ::testing::WithParamInterface<THeldUpCase> {};

// The first game's save holds the lock and is held up before its rename;
// the others end meanwhile. Whether they wait for it or go on without the
// lock, no score is lost: each save that finds the file replaced since it
// read it reads it again.
TEST_P(HighScoreHeldUpSave, KeepsTheScoresOfTheGamesThatEndMeanwhile)
{
    const THeldUpCase &row = GetParam();
    WriteFileBytes("highscor.dat", DefaultFileBytes());
    ApplicationTitle = "Lumaro";
    int heldUp[2];
    ASSERT_EQ(::pipe(heldUp), 0);
    heldUpReport = heldUp[1];
    TGame first(55, "Ann", row.HoldUp);
    ::close(heldUp[1]);
    std::vector<std::unique_ptr<TGame>> others;
    for (const TScore &player : row.Others)
        others.push_back(std::make_unique<TGame>(player.Points, player.Name));
    ASSERT_TRUE(first.Loaded());
    for (const auto &other : others)
        ASSERT_TRUE(other->Loaded());

    first.Save();
    pollfd ready {heldUp[0], POLLIN, 0};
    char byte;
    ASSERT_TRUE(::poll(&ready, 1, Milliseconds(AnswerLimit)) == 1 && ::read(heldUp[0], &byte, 1) == 1)
        << "the first save was never held up";
    ::close(heldUp[0]);
    for (const auto &other : others)
        other->Save();
    for (const auto &other : others) {
        EXPECT_EQ(other->Outcome(), "load=ok|save=ok");
        EXPECT_EQ(other->StandardError(), row.OthersSay);
    }
    ::kill(first.Pid(), SIGCONT);

    EXPECT_EQ(first.Outcome(), "load=ok|save=ok");
    EXPECT_EQ(TableOfSevenColours(ReadFileBytes("highscor.dat")), row.Saved);
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {"highscor.dat"});
}

INSTANTIATE_TEST_SUITE_P(Saves, HighScoreHeldUpSave,
    ::testing::Values(THeldUpCase {"SlowedTo3sWhileTwoOthersEnd", SlowDisk, {{"Bob", 45}, {"Cy", 35}}, "",
                          {"Ann 55", "noone 50", "Bob 45", "noone 40", "Cy 35"}},
        // The other game waits as long as it may, then saves without the
        // lock; the stopped one, going on, finds its file replaced.
        THeldUpCase {"StoppedLongerThanTheWait", StoppedGame, {{"Bob", 45}},
            "Lumaro: highscor.dat stayed locked by another program; saving without the lock.\n",
            {"Ann 55", "noone 50", "Bob 45", "noone 40", "noone 30"}}),
    [](const auto &info) { return info.param.Situation; });

} // namespace
