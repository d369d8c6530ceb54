// The score, the caption and the high scores are written in the face the
// game carries, so what a player sees does not hang on the machine's fonts or
// on the state of its font cache. The screenshot tool paints a fixed game;
// painted once with the machine's fonts and once with a font configuration
// that lists none, its pictures are the same to the pixel.
#include "tests/WaitLimits.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr QRect ScoreBox(220, 55, 80, 20);

// A configuration with no font directory at all, and a cache of its own so
// that nothing is read from or written to the machine's.
QString WriteFontlessConfiguration(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                              "<fontconfig><cachedir>%1</cachedir></fontconfig>\n")
                   .arg(dir.filePath(QStringLiteral("cache")))
                   .toUtf8());
    return path;
}

// The pictures of the screenshot tool, painted with the given environment;
// the tool's messages when it failed.
std::string Paint(const QProcessEnvironment &env, const QString &dir)
{
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(LUMARO_SCREENS), {dir});
    if (!tool.waitForFinished(Milliseconds(ProgramLimit)))
        return "the screenshot tool did not end within " + std::to_string(ProgramLimit.count()) + " s";
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return "the screenshot tool failed: " + tool.readAll().toStdString();
    return {};
}

int Ink(const QImage &picture, const QRect &area, QRgb colour)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += picture.pixel(x, y) == colour;
    return ink;
}

TEST(TheGamesOwnFace, PaintsTheSamePixelsWithNoFontsOnTheMachine)
{
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        GTEST_SKIP() << "the machine has the face the game asks for first";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString configuration = WriteFontlessConfiguration(dir);
    ASSERT_FALSE(configuration.isEmpty());

    QProcessEnvironment machine = QProcessEnvironment::systemEnvironment();
    machine.remove(QStringLiteral("FONTCONFIG_FILE"));
    QProcessEnvironment fontless = machine;
    fontless.insert(QStringLiteral("FONTCONFIG_FILE"), configuration);
    const QString withFonts = dir.filePath(QStringLiteral("with-fonts"));
    const QString withNone = dir.filePath(QStringLiteral("with-none"));
    ASSERT_EQ(Paint(machine, withFonts), "");
    ASSERT_EQ(Paint(fontless, withNone), "");

    for (const char *name : {"play.png", "over.png"}) {
        const QImage expected = QImage(withFonts + u'/' + QLatin1String(name)).convertToFormat(QImage::Format_RGB32);
        const QImage painted = QImage(withNone + u'/' + QLatin1String(name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << name;
        ASSERT_EQ(painted.size(), expected.size()) << name;
        EXPECT_GT(Ink(painted, ScoreBox, qRgb(0, 0, 0)), 10) << name << ": the score is written";
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                ASSERT_EQ(painted.pixel(x, y), expected.pixel(x, y)) << name << " at " << x << "," << y;
    }
}

} // namespace
