// The browser's file steps with the store in the loop: what a page writes
// is what IndexedDB keeps, and a save reads the file as the store holds it,
// where other tabs put their saves.
#include "toolkit/web/FileStore.h"
#include "toolkit/EInOutError.h"
#include "toolkit/TypedFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char *Folder = "/store";

std::vector<uint8_t> Bytes(const std::string &text) { return {text.begin(), text.end()}; }

std::string ReadLocal(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes the page's copy alone, as the store never sees it.
void WriteLocal(const fs::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class FileStoreTest : public ::testing::Test {
protected:
    // Once for every suite of the program: the folder can be given a
    // store only once.
    static void SetUpTestSuite()
    {
        static const bool opened = OpenFileStore(Folder);
        ASSERT_TRUE(opened);
    }

    void SetUp() override
    {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        path_ = fs::path(Folder) / (name + ".dat");
    }

    const char *Path() const { return path_.c_str(); }

private:
    fs::path path_;
};

TEST_F(FileStoreTest, ACreatedFileIsKeptInTheStore)
{
    std::optional<size_t> written;
    ASSERT_TRUE(CreateFile(Path(), Bytes("first"), written));
    ASSERT_EQ(written, 5u);
    ASSERT_TRUE(fs::remove(Path()));

    PullFileStore();

    EXPECT_EQ(ReadLocal(Path()), "first");
}

TEST_F(FileStoreTest, AReplacementIsKeptInTheStore)
{
    std::optional<size_t> written;
    ASSERT_TRUE(CreateFile(Path(), Bytes("first"), written));
    ReplaceFile(Path(), Bytes("second, longer"));
    WriteLocal(Path(), "never kept");

    PullFileStore();

    EXPECT_EQ(ReadLocal(Path()), "second, longer");
}

TEST_F(FileStoreTest, TheSaveLockReadsTheFileAsTheStoreHoldsIt)
{
    std::optional<size_t> written;
    ASSERT_TRUE(CreateFile(Path(), Bytes("saved by another tab"), written));
    WriteLocal(Path(), "this page's old copy");

    TSaveLock lock(Path());
    std::array<uint8_t, 64> data {};
    size_t done = 0;
    lock.Read(data, done);

    EXPECT_EQ(std::string(data.begin(), data.begin() + static_cast<long>(done)), "saved by another tab");
}

std::string ReadWithLock(TSaveLock &lock)
{
    std::array<uint8_t, 64> data {};
    size_t done = 0;
    lock.Read(data, done);
    return std::string(data.begin(), data.begin() + static_cast<long>(done));
}

// What another tab's save, one that went on without the lock, left in the
// store between this save's reading and its replacement.
struct TMeanwhileCase {
    const char *Situation;
    std::optional<std::string> Saved;
    bool Replaced;

    friend void PrintTo(const TMeanwhileCase &row, std::ostream *out) { *out << row.Situation; }
};

class FileStoreMeanwhile : public FileStoreTest, public ::testing::WithParamInterface<TMeanwhileCase> {};

// The save's replacement takes the store only while it holds what the save
// read; otherwise the other save's file stays and the save reads again.
TEST_P(FileStoreMeanwhile, TheSaveReplacesOnlyTheFileItRead)
{
    std::optional<size_t> written;
    ASSERT_TRUE(CreateFile(Path(), Bytes("tables as read"), written));
    TSaveLock lock(Path());
    ASSERT_EQ(ReadWithLock(lock), "tables as read");
    if (GetParam().Saved) {
        ReplaceFile(Path(), Bytes(*GetParam().Saved));
        // This page's copy as this save left it: only the store has the
        // other save.
        WriteLocal(Path(), "tables as read");
    }

    EXPECT_EQ(lock.Replace(Bytes("merged")), GetParam().Replaced);
    PullFileStore();
    EXPECT_EQ(ReadLocal(Path()), GetParam().Replaced ? "merged" : *GetParam().Saved);

    if (!GetParam().Replaced) {
        EXPECT_EQ(ReadWithLock(lock), *GetParam().Saved) << "read again";
        EXPECT_TRUE(lock.Replace(Bytes("merged again")));
        PullFileStore();
        EXPECT_EQ(ReadLocal(Path()), "merged again");
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, FileStoreMeanwhile,
    ::testing::Values(TMeanwhileCase {"NoOtherSave", std::nullopt, true},
        TMeanwhileCase {"TheSameBytesAgain", "tables as read", true},
        TMeanwhileCase {"OtherBytesOfTheSameSize", "tables as seen", false},
        TMeanwhileCase {"TheSameBytesAndMore", "tables as read, and more", false},
        TMeanwhileCase {"FewerBytes", "tables", false}),
    [](const auto &info) { return std::string(info.param.Situation); });

TEST_F(FileStoreTest, ASaveLeavesOnlyTheFileInTheFolder)
{
    std::optional<size_t> written;
    ASSERT_TRUE(CreateFile(Path(), Bytes("first"), written));
    ReplaceFile(Path(), Bytes("second"));

    const std::string name = fs::path(Path()).filename().string();
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(Folder))
        if (entry.path().filename().string().find(name) != std::string::npos)
            names.push_back(entry.path().filename().string());

    EXPECT_EQ(names, std::vector<std::string> {name});
}

} // namespace
