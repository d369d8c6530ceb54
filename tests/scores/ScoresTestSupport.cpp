/*
 * Gives each score test a directory of its own as the current directory and empty global tables,
 * and turns tables, files and the outcomes of loading and saving into values a test can compare.
 * The fixtures nest: the tiny-disk one enters the scratch directory first, puts the disk inside
 * the test's run, and undoes both in reverse. The byte helpers share one layout: 35 records of 32
 * bytes, five places for each count from 4 to 10. The tables and the current directory belong to
 * the whole process, so these tests must not run in parallel threads.
 */
#include "tests/scores/ScoresTestSupport.h"

#include "scores/HighScoreFile.h"
#include "toolkit/EInOutError.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

void TScratchDirectoryTest::SetUp()
{
    // A name of its own, made only by this test, readable by its user alone.
    std::random_device seed;
    std::mt19937 generator(seed());
    // create_directory returns false for a directory that is already there, so a name in use leads
    // to another draw instead of a shared directory.
    do
        directory_ = std::filesystem::temp_directory_path() / ("lumaro-scores-" + std::to_string(generator()));
    while (!std::filesystem::create_directory(directory_));
    std::filesystem::permissions(directory_, std::filesystem::perms::owner_all);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
    HighScoreTable = THighScoreTables {};
    ScoresEnteredThisRun.clear();
}

void TScratchDirectoryTest::TearDown()
{
    // Leave the directory first, since Windows refuses to remove one that is a process's current
    // directory.
    std::filesystem::current_path(previous_);
    // Tests take permissions away; give them back so everything can go.
    std::error_code ignored;
    std::filesystem::permissions(
        directory_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    for (const auto &entry : std::filesystem::recursive_directory_iterator(directory_, ignored)) {
        // Changing permissions follows a symbolic link, so a link would pass the change on to a
        // target that may lie outside the directory.
        if (!entry.is_symlink())
            std::filesystem::permissions(
                entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(directory_, ignored);
}

TBytes ReadFileBytes(const std::filesystem::path &Path)
{
    std::ifstream in(Path, std::ios::binary);
    return TBytes(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

void WriteFileBytes(const std::filesystem::path &Path, const TBytes &Bytes)
{
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    out.write(Bytes.data(), Bytes.size());
}

TBytes DefaultFileBytes()
{
    TBytes bytes;
    for (int32_t count = 4; count <= 10; ++count) {
        for (int32_t place = 1; place <= 5; ++place) {
            TBytes record(32, '\0');
            record[0] = 5;
            record.replace(1, 5, "noone");
            // Places 1 to 5 get 50, 40, 30, 20 and 10 points in the lowest byte, at offset 28; the
            // three bytes above it stay zero.
            record[28] = static_cast<char>(60 - 10 * place);
            bytes += record;
        }
    }
    return bytes;
}

TBytes ArbitraryFileBytes(uint32_t Seed)
{
    std::mt19937 generator(Seed);
    TBytes bytes(1120, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

std::vector<std::string> TableLines(int32_t Count)
{
    std::vector<std::string> lines;
    for (int32_t place = 1; place <= 6; ++place)
        lines.push_back(HighScoreLine(HighScoreTable(Count, place)));
    return lines;
}

bool AllTablesEmpty() { return HighScoreTable == THighScoreTables {}; }

namespace {

std::string Outcome(const std::function<void()> &Routine)
{
    try {
        Routine();
        return "ok";
    } catch (const EInOutError &error) {
        return error.what();
    }
}

} // namespace

std::string LoadOutcome() { return Outcome(LoadHighScores); }

std::string SaveOutcome() { return Outcome(SaveHighScores); }

void SetTablesFromFileBytes(const TBytes &Bytes)
{
    // Record 7 goes to table 4 + 7 / 5 = 5, place 1 + 7 % 5 = 3. Bytes must hold at least 1120
    // bytes; the overflow slot, place 6, is left alone.
    for (int32_t record = 0; record < 35; ++record)
        std::memcpy(&HighScoreTable(4 + record / 5, 1 + record % 5), Bytes.data() + 32 * record, 32);
}

TBytes FileBytesOfTables()
{
    TBytes bytes;
    for (int32_t record = 0; record < 35; ++record)
        bytes.append(reinterpret_cast<const char *>(&HighScoreTable(4 + record / 5, 1 + record % 5)), 32);
    return bytes;
}

std::vector<std::string> DirectoryListing()
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so sorting is what makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

void TTinyDiskTest::SetUp()
{
    TScratchDirectoryTest::SetUp();
    disk_.emplace("disk");
    if (!disk_->Problem().empty())
        GTEST_SKIP() << disk_->Problem();
    std::filesystem::current_path(disk_->Path());
}

void TTinyDiskTest::TearDown()
{
    // Step off the disk before it is released, as a current directory on it would keep it busy.
    std::filesystem::current_path(Directory());
    disk_.reset();
    TScratchDirectoryTest::TearDown();
}
