// The Windows counterparts of the POSIX-only file tests: the read-only
// attribute and what else the save must leave alone, a kill during the
// save, and games in processes of their own that share one file.
#include "scores/HighScoreFile.h"
#include "tests/scores/GamesTogether.h"
#include "tests/scores/ScoresTestSupport.h"
#include "toolkit/EInOutError.h"
#include "toolkit/TypedFile.h"
#include "toolkit/win32/LastError.h"
#include "toolkit/win32/ReplaceFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include <windows.h>
#undef ReplaceFile

namespace fs = std::filesystem;

namespace {

std::string ReplaceOutcome(const char *path, const TBytes &bytes)
{
    try {
        ReplaceFile(path, {reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()});
        return "ok";
    } catch (const EInOutError &error) {
        return error.what();
    }
}

// What one pipe from a child brings, collected as it comes.
class TPipeText {
public:
    explicit TPipeText(HANDLE pipe)
        : reader_([this, pipe] {
            char buffer[256];
            DWORD n;
            while (::ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) {
                const std::lock_guard<std::mutex> lock(mutex_);
                text_.append(buffer, n);
                changed_.notify_all();
            }
            ::CloseHandle(pipe);
            const std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
            changed_.notify_all();
        })
    {
    }
    ~TPipeText() { reader_.join(); }

    // The text once it holds at least bytes bytes or the pipe has ended,
    // within the time limit.
    std::string WaitFor(size_t bytes)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, AnswerLimit, [&] { return text_.size() >= bytes || ended_; });
        return text_;
    }
    // The whole text, once the child has closed the pipe.
    std::string WaitForTheEnd()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!changed_.wait_for(lock, AnswerLimit, [&] { return ended_; }))
            return text_ + "|timed out";
        return text_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string text_;
    bool ended_ = false;
    std::thread reader_;
};

// The test's game program (scores_test_game) in a process of its own, in
// the test's current folder, its standard streams piped to the test.
class TChild {
public:
    explicit TChild(const std::string &arguments)
    {
        wchar_t self[MAX_PATH];
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring command = L"\"" + (fs::path(self).parent_path() / LUMARO_TEST_GAME).wstring() + L"\" ";
        command += std::wstring(arguments.begin(), arguments.end());
        SECURITY_ATTRIBUTES inherited {sizeof inherited, nullptr, TRUE};
        HANDLE in[2], out[2], errors[2];
        ::CreatePipe(&in[0], &in[1], &inherited, 0);
        ::CreatePipe(&out[0], &out[1], &inherited, 0);
        ::CreatePipe(&errors[0], &errors[1], &inherited, 0);
        for (const HANDLE ours : {in[1], out[0], errors[0]})
            ::SetHandleInformation(ours, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in[0];
        startup.hStdOutput = out[1];
        startup.hStdError = errors[1];
        PROCESS_INFORMATION started {};
        if (::CreateProcessW(
                nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
            process_ = started.hProcess;
            ::CloseHandle(started.hThread);
        } else {
            startError_ = ::GetLastError();
        }
        for (const HANDLE theirs : {in[0], out[1], errors[1]})
            ::CloseHandle(theirs);
        input_ = in[1];
        output_ = std::make_unique<TPipeText>(out[0]);
        errors_ = std::make_unique<TPipeText>(errors[0]);
    }
    TChild(const TChild &) = delete;
    TChild &operator=(const TChild &) = delete;
    ~TChild()
    {
        Kill();
        ::CloseHandle(input_);
        output_.reset();
        errors_.reset();
    }

    bool Started() const { return process_ != nullptr; }
    // What the test can say about a child that did not do what it should.
    std::string Report()
    {
        DWORD code = STILL_ACTIVE;
        if (process_ != nullptr)
            ::GetExitCodeProcess(process_, &code);
        return std::string(Started() ? "started" : "not started: " + std::to_string(startError_)) + ", exit code "
            + std::to_string(code) + ", standard error \"" + errors_->WaitFor(1) + "\"";
    }
    TPipeText &Output() { return *output_; }
    TPipeText &Errors() { return *errors_; }
    void Go()
    {
        DWORD written;
        ::WriteFile(input_, "g", 1, &written, nullptr);
    }
    // Ends the process at once, as the task manager does; false where it
    // had ended by itself.
    bool Kill()
    {
        if (process_ == nullptr)
            return false;
        const bool killed = ::TerminateProcess(process_, 99);
        ::WaitForSingleObject(process_, static_cast<DWORD>(AnswerLimit / std::chrono::milliseconds(1)));
        DWORD code = 0;
        ::GetExitCodeProcess(process_, &code);
        ::CloseHandle(std::exchange(process_, nullptr));
        return killed && code == 99;
    }

private:
    HANDLE process_ = nullptr;
    DWORD startError_ = 0;
    HANDLE input_ = nullptr;
    std::unique_ptr<TPipeText> output_;
    std::unique_ptr<TPipeText> errors_;
};

bool IsReadOnly(const fs::path &path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

enum class TFileAfter { Unchanged, Saved };

struct TAttributeCase {
    std::string Situation;
    DWORD Attributes;
    // What the player saw: load outcome, tables, save outcome.
    std::string Expected;
    TFileAfter After;

    friend void PrintTo(const TAttributeCase &row, std::ostream *out) { *out << row.Situation; }
};

class HighScoreAttributes : public TScratchDirectoryTest, public ::testing::WithParamInterface<TAttributeCase> {};

// A whole run: start-up, a result entered, shut-down. The player's "keep it
// as it is" is the read-only attribute, which the save honours.
TEST_P(HighScoreAttributes, ARunOverAFileWithTheAttributes)
{
    const TAttributeCase &row = GetParam();
    WriteFileBytes(File, DefaultFileBytes());
    ASSERT_TRUE(::SetFileAttributesW(File.c_str(), row.Attributes));

    const std::string load = LoadOutcome();
    const std::string tables = FileBytesOfTables() == DefaultFileBytes() ? "defaults" : "other";
    InsertHighScore(7, 1000, "Ann");
    EXPECT_EQ("load=" + load + "|tables=" + tables + "|save=" + SaveOutcome(), row.Expected);

    EXPECT_EQ(IsReadOnly(File), (row.Attributes & FILE_ATTRIBUTE_READONLY) != 0);
    const TBytes expected = row.After == TFileAfter::Unchanged ? DefaultFileBytes() : FileBytesOfTables();
    EXPECT_EQ(ReadFileBytes(File).Hex(), expected.Hex());
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {"highscor.dat"}) << "a temporary file was left behind";
    ::SetFileAttributesW(File.c_str(), FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Files, HighScoreAttributes,
    ::testing::Values(TAttributeCase {"ReadOnlyFile", FILE_ATTRIBUTE_READONLY,
                          "load=ok|tables=defaults|save=File access denied", TFileAfter::Unchanged},
        TAttributeCase {"ReadOnlyHiddenFile", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN,
            "load=ok|tables=defaults|save=File access denied", TFileAfter::Unchanged},
        TAttributeCase {"WritableFile", FILE_ATTRIBUTE_NORMAL, "load=ok|tables=defaults|save=ok", TFileAfter::Saved}),
    [](const auto &info) { return info.param.Situation; });

struct TPlaceCase {
    std::string Situation;
    // Puts what the row has at the name "scores".
    std::function<void()> Make;
    std::string Expected;

    friend void PrintTo(const TPlaceCase &row, std::ostream *out) { *out << row.Situation; }
};

class ReplaceFilePlaces : public TScratchDirectoryTest, public ::testing::WithParamInterface<TPlaceCase> {};

// What is at the name other than a writable regular file stays as it is,
// and no temporary file is left beside it.
TEST_P(ReplaceFilePlaces, LeaveAllButAWritableFileAlone)
{
    GetParam().Make();
    const std::vector<std::string> before = DirectoryListing();
    const TBytes old = fs::is_regular_file("scores") ? ReadFileBytes("scores") : TBytes();

    EXPECT_EQ(ReplaceOutcome("scores", TBytes(700, 'n')), GetParam().Expected);

    EXPECT_EQ(DirectoryListing(), before) << "a temporary file was left behind, or the place changed";
    if (fs::is_regular_file("scores")) {
        EXPECT_EQ(ReadFileBytes("scores"), old);
    }
    ::SetFileAttributesW(L"scores", FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Places, ReplaceFilePlaces,
    ::testing::Values(TPlaceCase {"ReadOnlyFile",
                          [] {
                              WriteFileBytes("scores", TBytes(1120, 'o'));
                              ::SetFileAttributesW(L"scores", FILE_ATTRIBUTE_READONLY);
                          },
                          "File access denied"},
        TPlaceCase {"AFolder", [] { fs::create_directory("scores"); }, "File access denied"},
        TPlaceCase {"NothingThere", [] {}, "File not found"}),
    [](const auto &info) { return info.param.Situation; });

struct TWayCase {
    std::string Situation;
    TReplaceWay Way;
    // Whether the test can see the attributes kept: Wine's ReplaceFileW
    // carries none over, where Windows' does.
    bool KeepsAttributes;

    friend void PrintTo(const TWayCase &row, std::ostream *out) { *out << row.Situation; }
};

class ReplaceFileWays : public TScratchDirectoryTest, public ::testing::WithParamInterface<TWayCase> {};

// Both ways give the new contents and leave nothing beside the file; the
// one that Wine cannot do atomically is still tested here for that much.
TEST_P(ReplaceFileWays, GiveTheNewContentsAndKeepTheAttributes)
{
    WriteFileBytes("scores", TBytes(1120, 'o'));
    ASSERT_TRUE(::SetFileAttributesW(L"scores", FILE_ATTRIBUTE_HIDDEN));
    const TBytes contents(700, 'n');

    ReplaceFile("scores", {reinterpret_cast<const uint8_t *>(contents.data()), contents.size()}, GetParam().Way);

    EXPECT_EQ(ReadFileBytes("scores"), contents);
    if (GetParam().KeepsAttributes) {
        EXPECT_EQ(::GetFileAttributesW(L"scores") & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    }
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {"scores"}) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplaceFileWays,
    ::testing::Values(TWayCase {"ReplaceFileCall", TReplaceWay::ReplaceFileCall, false},
        TWayCase {"RenameOver", TReplaceWay::RenameOver, true}),
    [](const auto &info) { return info.param.Situation; });

// A device name is no file of the player's: the save leaves it alone.
TEST(ReplaceFileDevice, NulIsRefused) { EXPECT_EQ(ReplaceOutcome("NUL", TBytes(700, 'n')), "File access denied"); }

struct TErrorCase {
    std::string Situation;
    DWORD Code;
    int32_t ErrorCode;
    // Empty for Windows' own text, which differs from Windows to Wine.
    std::string Text;

    friend void PrintTo(const TErrorCase &row, std::ostream *out) { *out << row.Situation; }
};

class LastErrorTexts : public ::testing::TestWithParam<TErrorCase> {};

// The texts the player reads in the box, as on POSIX for the same causes;
// any other cause is Windows' own English text, whose full stop the box
// puts back.
TEST_P(LastErrorTexts, AreThoseOfTheSameCauseOnPosix)
{
    const EInOutError error = LastError(GetParam().Code);
    EXPECT_EQ(error.ErrorCode(), GetParam().ErrorCode);
    const std::string text = error.what();
    if (!GetParam().Text.empty()) {
        EXPECT_EQ(text, GetParam().Text);
    } else {
        EXPECT_GT(text.size(), 3u) << text;
        EXPECT_EQ(text.find_first_of(".\r\n", text.size() - 1), std::string::npos) << text;
        EXPECT_EQ(text.find("Error "), std::string::npos) << "no text of Windows' own: " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, LastErrorTexts,
    ::testing::Values(TErrorCase {"FileNotFound", ERROR_FILE_NOT_FOUND, 2, "File not found"},
        TErrorCase {"PathNotFound", ERROR_PATH_NOT_FOUND, 2, "File not found"},
        TErrorCase {"AccessDenied", ERROR_ACCESS_DENIED, 5, "File access denied"},
        TErrorCase {"DiskFull", ERROR_DISK_FULL, 101, "Disk full"},
        TErrorCase {"HandleDiskFull", ERROR_HANDLE_DISK_FULL, 101, "Disk full"},
        TErrorCase {"EndOfFile", ERROR_HANDLE_EOF, 100, "Read beyond end of file"},
        TErrorCase {"AnyOther", ERROR_DIRECTORY, ERROR_DIRECTORY, ""},
        TErrorCase {"NoTextAtAll", 0x2FFFFFFF, 0x2FFFFFFF, "Error 805306367"}),
    [](const auto &info) { return info.param.Situation; });

std::vector<std::string> Strays()
{
    std::vector<std::string> names = DirectoryListing();
    std::erase(names, "highscor.dat");
    return names;
}

using HighScoreKilledSave = TScratchDirectoryTest;

// A game that saves over and over is killed at a random moment, as the
// task manager or a shut-down kills it: whatever the moment, the file holds
// one of the two contents. The moments follow the child's own progress:
// the kill comes after 0 to 3 replacements that the child reported done, at
// a random point within the time one replacement takes on this machine.
TEST_F(HighScoreKilledSave, AtAnyMomentLeavesTheOldOrTheNewContents)
{
    const TBytes contents[2] = {DefaultFileBytes(), ArbitraryFileBytes(7)};
    WriteFileBytes(File, contents[1]);
    using TClock = std::chrono::steady_clock;
    const TClock::time_point calibration = TClock::now();
    constexpr int Rounds = 10;
    for (int round = 0; round < Rounds; ++round)
        ASSERT_EQ(ReplaceOutcome(HighScoreFileName, contents[1]), "ok");
    const auto oneReplacement
        = std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - calibration) / Rounds;

    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> doneBefore(0, 3);
    std::uniform_int_distribution<long> delayMicroseconds(0, std::max<long>(1, 3 * oneReplacement.count() / 2));
    int saw[2] = {0, 0};
    int leftAStray = 0;
    constexpr int Kills = 60;
    for (int kill = 0; kill < Kills; ++kill) {
        TChild child("save-loop");
        ASSERT_TRUE(child.Started()) << "at kill " << kill << ": " << child.Report();
        const size_t waitFor = static_cast<size_t>(doneBefore(generator));
        ASSERT_GE(child.Output().WaitFor(waitFor).size(), waitFor)
            << "the saving child reported too few saves at kill " << kill;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(generator)));
        ASSERT_TRUE(child.Kill()) << "the saving child stopped by itself at kill " << kill;

        const TBytes now = ReadFileBytes(File);
        ASSERT_TRUE(now == contents[0] || now == contents[1])
            << "kill " << kill << " left " << now.size() << " bytes that are neither contents, beside "
            << ::testing::PrintToString(DirectoryListing());
        saw[now == contents[0] ? 0 : 1] += 1;
        // The next child's first replacement removes what the last one left.
        const std::vector<std::string> strays = Strays();
        ASSERT_LE(strays.size(), 1u) << "strays pile up at kill " << kill << ": " << ::testing::PrintToString(strays);
        leftAStray += !strays.empty();
    }
    std::printf("%d kills, one replacement %lld us: %d left the default tables, %d the others, %d left a stray "
                "that the next replacement removed\n",
        Kills, static_cast<long long>(oneReplacement.count()), saw[0], saw[1], leftAStray);
    EXPECT_GT(saw[0], 0) << "no kill came after a replacement";
    EXPECT_GT(saw[1], 0) << "no kill came before the first replacement";

    ASSERT_EQ(ReplaceOutcome(HighScoreFileName, contents[0]), "ok");
    EXPECT_EQ(Strays(), std::vector<std::string> {}) << "after the run";
}

using HighScoreSaveWhileReading = TScratchDirectoryTest;

// Another game loads the file again and again while this one saves over
// and over: Windows renames over no file that is open, yet every save goes
// through, and every load reads one whole contents.
TEST_F(HighScoreSaveWhileReading, EverySaveAndEveryLoadGoesThrough)
{
    const TBytes contents[2] = {DefaultFileBytes(), ArbitraryFileBytes(7)};
    WriteFileBytes(File, contents[1]);
    TChild saver("save-loop");
    // On a busy machine the child may have saved more than once by now.
    ASSERT_GE(saver.Output().WaitFor(1).size(), 1u) << "the saving child did not save: " << saver.Report();

    std::vector<std::string> failures;
    constexpr int Loads = 300;
    for (int load = 0; load < Loads; ++load) {
        TBytes read(1120, '\0');
        size_t done = 0;
        try {
            ReadOwnFile(HighScoreFileName, {reinterpret_cast<uint8_t *>(read.data()), read.size()}, done);
        } catch (const EInOutError &error) {
            failures.push_back("load " + std::to_string(load) + ": " + error.what());
            continue;
        }
        if (done != read.size() || (read != contents[0] && read != contents[1]))
            failures.push_back("load " + std::to_string(load) + " read " + std::to_string(done) + " bytes");
    }
    const size_t saves = saver.Output().WaitFor(0).size();
    EXPECT_TRUE(saver.Kill()) << "a save failed while the file was being read, after " << saves << " saves";
    EXPECT_EQ(failures, std::vector<std::string> {});
    std::printf("%d loads beside %zu saves\n", Loads, saves);
}

// The test's game program as a game of the games-together table. Its
// output holds "loaded|" before what it saw of its load and save.
class TChildGame : public TTogetherGame {
public:
    explicit TChildGame(const TScore &player)
        : child_("game " + std::to_string(player.Points) + " \"" + player.Name + "\"")
    {
    }
    std::string WaitUntilLoaded() override { return child_.Output().WaitFor(7) == "loaded|" ? "" : child_.Report(); }
    void Save() override { child_.Go(); }
    std::string Outcome() override
    {
        const std::string output = child_.Output().WaitForTheEnd();
        return output.starts_with("loaded|") ? output.substr(7) : output;
    }

private:
    TChild child_;
};

class HighScoreGamesTogether : public TScratchDirectoryTest, public ::testing::WithParamInterface<TTogetherCase> {};

TEST_P(HighScoreGamesTogether, KeepEveryEnteredScore)
{
    ExpectEveryEnteredScoreKept(GetParam(), [](const TScore &player) { return std::make_unique<TChildGame>(player); });
}

INSTANTIATE_TEST_SUITE_P(Games, HighScoreGamesTogether, ::testing::ValuesIn(TogetherCases()),
    [](const auto &info) { return info.param.Situation; });

using HighScoreLockedFile = TScratchDirectoryTest;

// Another game holds the save's lock and never lets go: the save goes on
// without it after its wait, and says so.
TEST_F(HighScoreLockedFile, ALockThatStaysIsPassedAfterTheWait)
{
    WriteFileBytes(File, DefaultFileBytes());
    TChild game("game 55 Ann");
    ASSERT_EQ(game.Output().WaitFor(7), "loaded|") << game.Report();
    const TSaveLock held(HighScoreFileName);

    game.Go();

    EXPECT_EQ(game.Output().WaitForTheEnd(), "loaded|load=ok|save=ok")
        << "the save did not end while the lock was held";
    // Standard error is in text mode: a line ends as Windows ends it.
    EXPECT_EQ(game.Errors().WaitForTheEnd(),
        "Lumaro under test: highscor.dat stayed locked by another program; saving without the lock.\r\n");
    EXPECT_EQ(TableOfSevenColours(ReadFileBytes(File))[0], "Ann 55");
}

} // namespace
