// The game's folder on vfat mounted through FUSE, as a USB stick is: no
// modes, no owners, no hard links, no unnamed files.
#include "scores/HighScoreFile.h"
#include "tests/scores/ScoresTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The file system type that statfs reports for a FUSE mount.
constexpr long FuseMagic = 0x65735546;

class HighScoreOnVfat : public TScratchDirectoryTest {
protected:
    void SetUp() override
    {
        TScratchDirectoryTest::SetUp();
        const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (fuse < 0)
            GTEST_SKIP() << "FUSE cannot mount here: /dev/fuse: " << std::strerror(errno);
        ::close(fuse);
        fs::create_directory("stick");
        if (std::system("truncate -s 2M image && mkfs.vfat image >/dev/null") != 0)
            GTEST_SKIP() << "cannot make a vfat image (dosfstools)";
        // fusefat mounts before it returns, and says nothing in its status
        // when the mount was refused (in a user namespace, say).
        const bool ran = std::system("fusefat -o rw+ image stick >/dev/null 2>&1") == 0;
        struct statfs status;
        ASSERT_EQ(::statfs("stick", &status), 0);
        if (!ran || status.f_type != FuseMagic)
            GTEST_SKIP() << "fusefat cannot mount the image here";
        mounted_ = fs::absolute("stick");
        fs::current_path(mounted_);
    }

    void TearDown() override
    {
        if (!mounted_.empty()) {
            fs::current_path(Directory());
            // An ordinary user's mount goes through fusermount.
            if (::umount(mounted_.c_str()) != 0 && ::umount2(mounted_.c_str(), MNT_DETACH) != 0)
                (void)!std::system(("fusermount -u -z '" + mounted_.string() + "' >/dev/null 2>&1").c_str());
        }
        TScratchDirectoryTest::TearDown();
    }

private:
    fs::path mounted_;
};

TEST_F(HighScoreOnVfat, TheFirstRunCreatesTheFileAndTheSaveWorks)
{
    EXPECT_EQ(LoadOutcome(), "ok");
    EXPECT_EQ(ReadFileBytes("highscor.dat").Hex(), DefaultFileBytes().Hex());
    InsertHighScore(7, 45, "Ann");

    EXPECT_EQ(SaveOutcome(), "ok");

    EXPECT_EQ(ReadFileBytes("highscor.dat").Hex(), FileBytesOfTables().Hex());
    // 45 points rank between the default 50 and 40, hence place 2.
    EXPECT_EQ(HighScoreLine(HighScoreTable(7, 2)), "Ann 45");
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {"highscor.dat"});
}

} // namespace
