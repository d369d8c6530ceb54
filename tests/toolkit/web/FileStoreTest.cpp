// The browser's file steps with the store in the loop: what a page writes
// is what IndexedDB keeps, and a save reads the file as the store holds it,
// where other tabs put their saves.
#include "toolkit/web/FileStore.h"
#include "toolkit/EInOutError.h"
#include "toolkit/TypedFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    static void SetUpTestSuite() { ASSERT_TRUE(OpenFileStore(Folder)); }

    void SetUp() override
    {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::path(Folder) / (std::string(test->name()) + ".dat");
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
