#include "tests/scores/TTinyDisk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

TTinyDisk::TTinyDisk(std::filesystem::path mountPoint)
    : mountPoint_(std::filesystem::absolute(mountPoint))
{
    std::error_code error;
    std::filesystem::create_directories(mountPoint_, error);
    if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k,mode=0755") != 0)
        problem_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
}

TTinyDisk::~TTinyDisk()
{
    // A process that still has a file open there keeps a plain unmount from
    // working; the disk then goes as soon as it lets go.
    if (problem_.empty() && ::umount(mountPoint_.c_str()) != 0)
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
}

void TTinyDisk::Fill() const
{
    const int fd = ::open((mountPoint_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::vector<char> block(512, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {}
    const int error = errno;
    ::close(fd);
    ASSERT_EQ(error, ENOSPC);
}
