/*
 * Uses a tiny disk that was mounted beforehand and is named by the environment, and records in
 * problem_ why there is none. Fill() then writes until the disk refuses, and the destructor
 * deletes what the tests left behind.
 */
#include "tests/scores/TTinyDisk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include <windows.h>

namespace {

// Bigger than the disk tiny-disk.sh mounts, smaller than any real disk.
constexpr ULONGLONG MostBytes = 64 * 1024;

} // namespace

TTinyDisk::TTinyDisk(std::filesystem::path)
{
    const char *named = std::getenv("LUMARO_TINY_DISK");
    if (named == nullptr || *named == '\0') {
        problem_ = "LUMARO_TINY_DISK names no disk (the fixture tiny-disk.sh sets it)";
        return;
    }
    mountPoint_ = named;
    ULARGE_INTEGER free, total;
    // A plain directory reports the size of the disk that holds it, so this limit turns down a
    // path where nothing tiny is mounted.
    if (!::GetDiskFreeSpaceExW(mountPoint_.c_str(), &free, &total, nullptr) || total.QuadPart > MostBytes) {
        // The reason may stand in a file beside the mount point; without it the message ends after
        // the path.
        std::ifstream why(mountPoint_.string() + ".problem");
        std::getline(why, problem_);
        problem_ = "no tiny disk at " + mountPoint_.string() + (problem_.empty() ? "" : ": " + problem_);
    }
}

TTinyDisk::~TTinyDisk()
{
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(mountPoint_, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void TTinyDisk::Fill() const
{
    const HANDLE file = ::CreateFileW(
        (mountPoint_ / "filler").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << ::GetLastError();
    const std::vector<char> block(512, 'f');
    DWORD written;
    while (::WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) && written > 0) {}
    // Read the error before closing the handle, as a later call may replace it.
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    ASSERT_EQ(error, static_cast<DWORD>(ERROR_DISK_FULL));
}
