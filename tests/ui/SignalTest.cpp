// A termination signal raised in the game's own process while a box or the
// high-score screen is open, with the message loop running as in the game:
// the loop ends, the open prompt enters its default name, and the window's
// destruction saves the tables.
#include "game/GameState.h"
#include "scores/CheckHighScore.h"
#include "scores/THighScoreTables.h"
#include "tests/WaitLimits.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/TApplication.h"
#include "toolkit/qt/QtForm.h"
#include "ui/ShutdownSignals.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <stdexcept>

namespace {

enum class TOpen { NamePrompt, ErrorBox, HighScoreScreen };

struct TSignalCase {
    const char *Name;
    TOpen Open;
    // Record 15 of the file: place 1 of the table for seven colours.
    const char *SavedName;
    uint8_t SavedPoints;
};

void PrintTo(const TSignalCase &c, std::ostream *os) { *os << c.Name; }

class SignalInTheGame : public testing::TestWithParam<TSignalCase> {
protected:
    void SetUp() override
    {
        static const bool installed = (TApplication::EndSessionOnTerminationRequests(), true);
        ASSERT_TRUE(installed);
        ASSERT_TRUE(dir_.isValid());
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        SetErrorBoxesUnattended(false);
        form_ = std::make_unique<TForm1>();
        WidgetOf(*form_)->show();
        testing::internal::CaptureStderr();
    }

    void TearDown() override
    {
        form_.reset();
        testing::internal::GetCapturedStderr();
        SetErrorBoxesUnattended(false);
        QDir::setCurrent(previousDir_);
    }

    // Brings the situation about from inside the message loop and raises
    // the signal once it is on screen.
    void OpenThenSignal(TOpen open)
    {
        QObject::connect(&poll_, &QTimer::timeout, [this, open] {
            QWidget *modal = QApplication::activeModalWidget();
            const bool shown = open == TOpen::NamePrompt ? qobject_cast<QInputDialog *>(modal) != nullptr
                : open == TOpen::ErrorBox                ? qobject_cast<QMessageBox *>(modal) != nullptr
                                                         : true;
            // Once only: the box stays open until the loop has heard of the
            // signal, and the same signal a second time ends the process.
            if (shown) {
                poll_.stop();
                std::raise(SIGTERM);
            }
        });
        QTimer::singleShot(0, [this, open] {
            poll_.start(10);
            switch (open) {
            case TOpen::NamePrompt:
                // Empty tables: any score makes place 1.
                HighScoreTable = {};
                ColourCount = 7;
                Score = 77;
                CheckHighScore();
                break;
            case TOpen::ErrorBox:
                InsertHighScore(7, 88, "Kim");
                RunHandler([] { throw std::runtime_error("Disk full"); });
                break;
            case TOpen::HighScoreScreen:
                InsertHighScore(7, 99, "Lee");
                form_->HighScores1->Click();
                break;
            }
        });
    }

    QTemporaryDir dir_;
    QString previousDir_;
    QTimer poll_;
    std::unique_ptr<TForm1> form_;
};

TEST_P(SignalInTheGame, EndsTheLoopAndSavesTheTables)
{
    OpenThenSignal(GetParam().Open);
    QTimer::singleShot(AnswerLimit, [] {
        ADD_FAILURE() << "the signal did not end the message loop within " << AnswerLimit.count() << " s";
        QCoreApplication::exit(1);
    });

    EXPECT_EQ(QApplication::exec(), 0);
    poll_.stop();
    const std::string standardError = testing::internal::GetCapturedStderr();
    form_.reset();
    testing::internal::CaptureStderr();

    QFile file(QStringLiteral("highscor.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray place1 = file.readAll().mid(480, 32);
    const QByteArray name(GetParam().SavedName);
    EXPECT_EQ(place1.mid(0, 1 + name.size()), char(name.size()) + name);
    EXPECT_EQ(uint8_t(place1[28]), GetParam().SavedPoints);
    if (GetParam().Open == TOpen::ErrorBox) {
        EXPECT_NE(standardError.find("Lumaro: Disk full.\n"), std::string::npos)
            << "the unread box's text goes to standard error";
    }
}

INSTANTIATE_TEST_SUITE_P(Open, SignalInTheGame,
    testing::Values(TSignalCase {"NamePromptEntersTheDefault", TOpen::NamePrompt, ">>!!!<<", 77},
        TSignalCase {"ErrorBox", TOpen::ErrorBox, "Kim", 88},
        TSignalCase {"HighScoreScreen", TOpen::HighScoreScreen, "Lee", 99}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
