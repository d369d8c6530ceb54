#pragma once

#include <filesystem>
#include <string>

// A real, tiny file system that a test can fill up: a 16 KiB tmpfs mounted on
// a directory of the test's for as long as the value lives. Where it cannot
// be mounted (mounting needs root), Problem() says why and the test skips.
//
// A Windows program under Wine cannot mount: there the disk is the one that
// the Linux side mounted for the tests (tests/scores/tiny-disk.sh), named
// by LUMARO_TINY_DISK, and mountPoint is not used. The value empties it
// again when it goes.
class TTinyDisk {
public:
    explicit TTinyDisk(std::filesystem::path mountPoint);
    ~TTinyDisk();
    TTinyDisk(const TTinyDisk &) = delete;
    TTinyDisk &operator=(const TTinyDisk &) = delete;

    // Empty once the disk is mounted.
    const std::string &Problem() const { return problem_; }
    const std::filesystem::path &Path() const { return mountPoint_; }

    // Fills the disk with a file named "filler" until no byte more fits.
    void Fill() const;

private:
    std::filesystem::path mountPoint_;
    std::string problem_;
};
