#include "tests/WaitLimits.h"
#include "tests/assets/ArtFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<QString> Files = [] {
    std::vector<QString> files = {"background.bmp", "tiles.bmp", "icon.png", "fonts/glyphs.bmp", "fonts/glyphs.txt"};
    for (int size : IconSizes)
        files.push_back(QString::fromStdString(IconFile(size)));
    return files;
}();

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DrawArt : public testing::Test {
protected:
    static bool Run(const QTemporaryDir &dir)
    {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::ForwardedChannels);
        tool.start(QStringLiteral(LUMARO_DRAWART), {dir.path()});
        return tool.waitForFinished(Milliseconds(ProgramLimit)) && tool.exitStatus() == QProcess::NormalExit
            && tool.exitCode() == 0;
    }

    // Each case runs in a program of its own, so the one run here is for the
    // case at hand; the case that needs a second makes it.
    static void SetUpTestSuite()
    {
        first_ = new QTemporaryDir;
        ran_ = first_->isValid() && Run(*first_);
    }
    static void TearDownTestSuite() { delete first_; }
    void SetUp() override { ASSERT_TRUE(ran_) << "running " << LUMARO_DRAWART; }

    static QTemporaryDir *first_;
    static bool ran_;
};
QTemporaryDir *DrawArt::first_ = nullptr;
bool DrawArt::ran_ = false;

TEST_F(DrawArt, TwoRunsWriteTheSameBytes)
{
    QTemporaryDir second;
    ASSERT_TRUE(second.isValid() && Run(second)) << "running " << LUMARO_DRAWART << " again";
    for (const QString &name : Files) {
        const QByteArray a = ReadFile(QDir(first_->path()).filePath(name));
        EXPECT_FALSE(a.isEmpty()) << name.toStdString();
        EXPECT_EQ(a, ReadFile(QDir(second.path()).filePath(name))) << name.toStdString();
    }
}

// The committed pictures are the tool's output, not edited by hand. The BMPs
// and the glyphs' table are compared byte for byte; the PNGs by their
// pixels, since the compressed bytes depend on the zlib at hand.
TEST_F(DrawArt, CommittedPicturesAreWhatTheToolDraws)
{
    for (const QString &name : Files) {
        const QString drawn = QDir(first_->path()).filePath(name);
        const QString committed = QStringLiteral(":/assets/") + name;
        if (!name.endsWith(QLatin1String(".png"))) {
            EXPECT_EQ(ReadFile(drawn), ReadArt(committed)) << name.toStdString();
        } else {
            const QImage a = QImage(drawn).convertToFormat(QImage::Format_ARGB32);
            const QImage b = QImage(committed).convertToFormat(QImage::Format_ARGB32);
            EXPECT_FALSE(a.isNull()) << name.toStdString();
            EXPECT_EQ(a, b) << name.toStdString();
        }
    }
}

} // namespace
