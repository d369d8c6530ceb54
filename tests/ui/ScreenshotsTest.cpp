// The pictures in docs/, which the README shows, are what the screenshot tool
// paints now: painted again and compared pixel for pixel, so that they cannot
// drift from the game. To paint them again: bash scripts/screens.sh docs
#include "tests/WaitLimits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace {

// Runs the tool into a temporary directory and compares the PNG files it leaves there with the
// committed ones, first by name, then by size, then by pixel.
TEST(CommittedScreenshots, AreWhatTheScreenshotToolPaintsNow)
{
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        GTEST_SKIP() << "the machine has the face the game asks for first, so its text differs from the committed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess tool;
    // The tool's own messages go straight to the test's output, where they explain a failure.
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral(LUMARO_SCREENS), {dir.path()});
    // The wait also returns false when the program could not be started at all.
    ASSERT_TRUE(tool.waitForFinished(Milliseconds(ProgramLimit)))
        << "the screenshot tool did not end within " << ProgramLimit.count() << " s";
    // The exit code means something only after a normal exit, so that is tested first.
    ASSERT_TRUE(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0) << "the screenshot tool failed";

    const QDir committed(QStringLiteral(LUMARO_SCREENSHOTS_DIR));
    const QDir painted(dir.path());
    // entryList sorts by name, so the two lists are equal exactly when both directories hold the
    // same file names.
    const QStringList names = painted.entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << "the screenshot tool painted nothing";
    EXPECT_EQ(committed.entryList({QStringLiteral("*.png")}, QDir::Files), names)
        << "docs/ holds other pictures than the tool paints";
    for (const QString &name : names) {
        const QImage now = QImage(painted.filePath(name)).convertToFormat(QImage::Format_RGB32);
        const QImage then = QImage(committed.filePath(name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(now.isNull()) << name.toStdString();
        // A picture missing from the committed directory loads as a null image of size 0 by 0 and
        // is reported here. The loop then goes on to the next name, since reading pixels outside
        // an image is invalid.
        if (then.size() != now.size()) {
            ADD_FAILURE() << "docs/" << name.toStdString() << " is not the size the tool paints";
            continue;
        }
        // Counting first gives one failure per picture instead of one per pixel.
        int differing = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                differing += now.pixel(x, y) != then.pixel(x, y);
        EXPECT_EQ(differing, 0) << "docs/" << name.toStdString()
                                << " differs from what the tool paints now; bash scripts/screens.sh docs paints "
                                   "the pictures again";
    }
}

} // namespace
