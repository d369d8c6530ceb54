#include "tests/scores/TTinyDisk.h"

// The browser's file system is memory and grows as it is filled.
TTinyDisk::TTinyDisk(std::filesystem::path mountPoint)
    : mountPoint_(std::move(mountPoint))
    , problem_("the browser's file system has no disk that can fill up")
{
}

TTinyDisk::~TTinyDisk() = default;

void TTinyDisk::Fill() const {}
