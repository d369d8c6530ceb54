// The real binary as a native Wayland client: a headless Weston for the
// screen and its screenshot client for the player's eyes. No X server is
// reachable, so a window can only appear through Qt's Wayland plugin.
#include "tests/e2e/EndToEndFixture.h"
#include "tests/e2e/WaitFor.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <optional>

namespace {

constexpr int OutputWidth = 800;
constexpr int OutputHeight = 600;

// Where `part` lies in `image` pixel for pixel, if it does anywhere.
std::optional<QPoint> Find(const QImage &image, const QImage &part)
{
    const qsizetype rowBytes = part.width() * qsizetype(sizeof(QRgb));
    for (int y = 0; y + part.height() <= image.height(); ++y)
        for (int x = 0; x + part.width() <= image.width(); ++x) {
            if (image.pixel(x, y) != part.pixel(0, 0)
                || std::memcmp(image.constScanLine(y) + x * sizeof(QRgb), part.constScanLine(0), rowBytes) != 0)
                continue;
            bool all = true;
            for (int row = 1; all && row < part.height(); ++row)
                all = std::memcmp(image.constScanLine(y + row) + x * sizeof(QRgb), part.constScanLine(row), rowBytes)
                    == 0;
            if (all)
                return QPoint(x, y);
        }
    return std::nullopt;
}

// A headless Weston with the pixman renderer, one output of the given scale,
// and the screenshot protocol open to clients (--debug). Its socket and lock
// live in a runtime directory of its own, so test processes never meet.
class TWeston {
public:
    explicit TWeston(int scale)
    {
        program_ = QStandardPaths::findExecutable(QStringLiteral("weston"));
        shooter_ = QStandardPaths::findExecutable(QStringLiteral("weston-screenshooter"));
        if (program_.isEmpty() || shooter_.isEmpty()) {
            problem_ = QStringLiteral("weston or weston-screenshooter is not installed");
            return;
        }
        if (!runtime_.isValid()) {
            problem_ = runtime_.errorString();
            return;
        }
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        process_.setProcessEnvironment(Environment());
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(program_,
            {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                QStringLiteral("--width=%1").arg(OutputWidth), QStringLiteral("--height=%1").arg(OutputHeight),
                QStringLiteral("--scale=%1").arg(scale), QStringLiteral("--socket=") + Socket(),
                QStringLiteral("--no-config"), QStringLiteral("--idle-time=0"), QStringLiteral("--debug")});
        const QString socket = runtime_.filePath(Socket());
        if (!process_.waitForStarted()
            || !WaitFor([&] { return QFile::exists(socket) || process_.state() != QProcess::Running; })
            || process_.state() != QProcess::Running) {
            process_.waitForFinished(1000);
            problem_ = QStringLiteral("weston did not start: ") + QString::fromLocal8Bit(process_.readAll());
        }
    }
    ~TWeston()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(Milliseconds(AnswerLimit))) {
                process_.kill();
                process_.waitForFinished();
            }
        }
    }

    bool Running() const { return problem_.isEmpty() && process_.state() == QProcess::Running; }
    const QString &Problem() const { return problem_; }

    // What a Wayland client needs to find this compositor, and no X display
    // to fall back on.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), Socket());
        env.remove(QStringLiteral("DISPLAY"));
        return env;
    }

    // The whole output in device pixels; a null image when the screenshot
    // failed.
    QImage Screenshot()
    {
        const QString dir = runtime_.filePath(QStringLiteral("shots"));
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        QProcess shooter;
        shooter.setProcessEnvironment(Environment());
        shooter.setWorkingDirectory(dir);
        shooter.start(shooter_, {});
        if (!shooter.waitForFinished(Milliseconds(AnswerLimit)))
            shooter.kill();
        const QStringList shots = QDir(dir).entryList({QStringLiteral("*.png")}, QDir::Files);
        if (shots.size() != 1)
            return {};
        QImage shot = QImage(QDir(dir).filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
        shot.setColorSpace(QColorSpace());
        return shot;
    }

private:
    QString Socket() const { return QStringLiteral("lumaro-test"); }

    QTemporaryDir runtime_;
    QProcess process_;
    QString program_;
    QString shooter_;
    QString problem_;
};

struct TWaylandScaleCase {
    const char *Name;
    int Scale;
    friend void PrintTo(const TWaylandScaleCase &c, std::ostream *os) { *os << c.Name; }
};

class Wayland : public TEndToEndTest, public testing::WithParamInterface<TWaylandScaleCase> {
protected:
    void SetUp() override
    {
        weston_.emplace(GetParam().Scale);
        if (!weston_->Running()) {
            // The test command installs Weston: there it must run.
            if (qEnvironmentVariableIsSet("LUMARO_REQUIRE_WAYLAND"))
                FAIL() << weston_->Problem().toStdString();
            GTEST_SKIP() << weston_->Problem().toStdString();
        }
        TEndToEndTest::SetUp();
    }

    // The game goes before its compositor.
    void TearDown() override
    {
        TEndToEndTest::TearDown();
        weston_.reset();
    }

    bool Start()
    {
        QProcessEnvironment env = weston_->Environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        // Leaks inside the Wayland and font libraries at exit are not ours to fix.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return StartGame(env);
    }

    std::optional<TWeston> weston_;
};

// The play area is the title picture, each of its pixels a solid block of
// scale x scale device pixels of its own colour: a blurred or shifted edge
// anywhere makes the search fail.
TEST_P(Wayland, ShowsTheTitlePicturePixelExact)
{
    const int scale = GetParam().Scale;
    const QImage expected = background_.scaled(
        background_.width() * scale, background_.height() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    ASSERT_TRUE(Start());

    QImage shot;
    std::optional<QPoint> at;
    WaitFor([&] {
        if (Ended())
            return true;
        shot = weston_->Screenshot();
        return !shot.isNull() && (at = Find(shot, expected)).has_value();
    });
    ASSERT_FALSE(Ended()) << "the game ended: " << StandardError().toStdString();
    ASSERT_FALSE(shot.isNull()) << "weston-screenshooter made no picture";
    EXPECT_EQ(shot.size(), QSize(OutputWidth * scale, OutputHeight * scale)) << "the output in device pixels";
    if (!at) {
        shot.save(dir_.filePath("last-screenshot.png"));
        dir_.setAutoRemove(false);
    }
    ASSERT_TRUE(at.has_value()) << "the title picture at " << scale << " device pixels per pixel is nowhere on the "
                                << "screen; the last screenshot is "
                                << dir_.filePath("last-screenshot.png").toStdString();
    // Surfaces lie on whole logical pixels, so a picture pixel starts on a
    // block boundary of the output.
    EXPECT_EQ(at->x() % scale, 0);
    EXPECT_EQ(at->y() % scale, 0);

    // Under Wayland too a termination signal ends the game with its scores saved.
    game_.terminate();
    ASSERT_TRUE(WaitForExit()) << "a termination signal did not end the game";
    EXPECT_EQ(game_.exitCode(), 0);
    EXPECT_EQ(ScoreFile().size(), 1120);
}

INSTANTIATE_TEST_SUITE_P(HeadlessWeston, Wayland,
    testing::Values(TWaylandScaleCase {"Scale1", 1}, TWaylandScaleCase {"Scale2", 2}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
