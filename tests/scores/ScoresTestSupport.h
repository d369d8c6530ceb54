#pragma once

#include "scores/HighScoreFile.h"
#include "scores/THighScoreTables.h"
#include "tests/WaitLimits.h"
#include "tests/scores/TBytes.h"
#include "tests/scores/TTinyDisk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The high-score file, in the directory the test runs in.
inline const std::filesystem::path File = HighScoreFileName;

// One entry of a table, as a test writes it down.
struct TScore {
    std::string Name;
    int32_t Points;
};

// A fresh directory that the test runs in: the high-score routines work on the
// current directory. The tables start empty, as in a new process.
class TScratchDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path &Directory() const { return directory_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path directory_;
};

// A scratch directory on a tiny disk that the test can fill up; where the
// disk cannot be mounted, the test is skipped.
class TTinyDiskTest : public TScratchDirectoryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the disk with a file named "filler".
    void FillDisk() { disk_->Fill(); }

private:
    std::optional<TTinyDisk> disk_;
};

// The names in the current directory, sorted: shows a stray temporary file.
std::vector<std::string> DirectoryListing();

TBytes ReadFileBytes(const std::filesystem::path &Path);
void WriteFileBytes(const std::filesystem::path &Path, const TBytes &Bytes);

// The file a first run creates, built record by record from its layout.
TBytes DefaultFileBytes();
// 35 records of arbitrary bytes from a fixed seed: long names, filler,
// meaningless name bytes and points above 2^31 all occur.
TBytes ArbitraryFileBytes(uint32_t Seed);

// What the screen shows: the lines of places 1..5 and the overflow slot.
std::vector<std::string> TableLines(int32_t Count);
bool AllTablesEmpty();

std::string LoadOutcome();
std::string SaveOutcome();

// Places 1..5 of all tables from 1120 file bytes, and back.
void SetTablesFromFileBytes(const TBytes &Bytes);
TBytes FileBytesOfTables();
