/*
 * Checks the text of the error box and how errors reach it, both with a person at the screen and
 * without one. RunHandler turns an exception into a box; while boxes are marked unattended, the
 * text goes to standard error instead. A shown box blocks its caller in an event loop of its own,
 * so the tests inspect and close it from timers that fire inside that loop. The unattended mark
 * and the box handler are shared by the whole process, so the tests put them back.
 */
#include "toolkit/ErrorBox.h"
#include "tests/WaitLimits.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct TErrorTextCase {
    const char *Name;
    const char *Message;
    const char *Shown;
};

void PrintTo(const TErrorTextCase &c, std::ostream *os) { *os << c.Name; }

class ErrorText : public testing::TestWithParam<TErrorTextCase> {};

// The last character is compared with the full stop, 0x2E. '!' (0x21) and '-' (0x2D) sort before
// it and get nothing added, while '/' (0x2F) and '?' (0x3F) do. The non-ASCII row needs an
// unsigned comparison: 0xDF as a signed char would be negative and sort first.
TEST_P(ErrorText, FullStopOnlyAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(ErrorBoxText(GetParam().Message), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorText,
    testing::Values(TErrorTextCase {"Empty", "", ""}, TErrorTextCase {"EndsInLetter", "Disk full", "Disk full."},
        TErrorTextCase {"EndsInDigit", "Error 5", "Error 5."}, TErrorTextCase {"EndsInFullStop", "Done.", "Done."},
        TErrorTextCase {"EndsInExclamationMark", "Stop!", "Stop!"}, TErrorTextCase {"EndsInHyphen", "half-", "half-"},
        TErrorTextCase {"EndsInQuestionMark", "Why?", "Why?."}, TErrorTextCase {"EndsInSlash", "dir/", "dir/."},
        TErrorTextCase {"EndsInBlank", "gap ", "gap "}, TErrorTextCase {"EndsInNonAscii", "Gr\xfc\xdf", "Gr\xfc\xdf."}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(RunHandlerTest, ErrorAbandonsHandlerAndShowsTheRealBox)
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton *> buttons;
    QTimer closer;
    // Must be running before RunHandler, which does not return until the box closes. The values
    // are copied out here because the box is open only during this callback.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons();
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(10);
    bool rest = false;

    RunHandler([&] {
        throw std::runtime_error("File access denied");
        rest = true;
    });

    EXPECT_FALSE(rest);
    EXPECT_EQ(title, "Lumaro");
    EXPECT_EQ(text, "File access denied.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons.size(), 1);
}

// The lines the error box wrote to standard error; the platform plugin
// writes its own notes there too.
std::string BoxLines(const std::string &captured)
{
    std::string lines;
    size_t start = 0;
    while (start < captured.size()) {
        const size_t end = captured.find('\n', start);
        const std::string line = captured.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        // With position 0, rfind matches only at the start of the line, so this is a prefix test.
        if (line.rfind("Lumaro: ", 0) == 0)
            lines += line;
        start = end == std::string::npos ? captured.size() : end + 1;
    }
    return lines;
}

// Nobody at the screen: the box must neither wait nor vanish unread.
class UnattendedErrorBox : public testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&guard_, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                if (closeWhenShown_) {
                    closeWhenShown_ = false;
                    ++shown_;
                    // The mark comes before the exit, so that the box finds it set when its loop
                    // ends and its text goes to standard error.
                    SetErrorBoxesUnattended(true);
                    QCoreApplication::exit(0);
                } else {
                    ++leftOpen_;
                    box->button(QMessageBox::Ok)->click();
                }
            }
        });
        guard_.start(20);
        // GoogleTest allows one capture of standard error at a time, and TearDown ends one. A test
        // that fetches the output itself must therefore start a new capture afterwards.
        testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        SetErrorBoxesUnattended(false);
        testing::internal::GetCapturedStderr();
    }

    QTimer guard_;
    bool closeWhenShown_ = false;
    int shown_ = 0;
    int leftOpen_ = 0;
};

TEST_F(UnattendedErrorBox, WritesToStandardErrorInsteadOfWaiting)
{
    SetErrorBoxesUnattended(true);

    RunHandler([] { throw std::runtime_error("Disk full"); });
    ShowErrorBox("Read beyond end of file");

    EXPECT_EQ(
        BoxLines(testing::internal::GetCapturedStderr()), "Lumaro: Disk full.\nLumaro: Read beyond end of file.\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(leftOpen_, 0) << "a box was shown";
    EXPECT_TRUE(ErrorBoxesUnattended());
}

// The session's end as a termination signal brings it: the box is marked
// unattended and every event loop, the box's and the message loop, ends.
TEST_F(UnattendedErrorBox, AnOpenBoxClosesWithTheEventLoopsAndItsTextGoesToStandardError)
{
    closeWhenShown_ = true;
    QTimer::singleShot(0, [] { ShowErrorBox("File access denied"); });
    // Keeps a box that fails to close from hanging the run: the exit code 1 also fails the check
    // on exec below.
    QTimer::singleShot(AnswerLimit, [] {
        ADD_FAILURE() << "the box did not close with the event loops within " << AnswerLimit.count() << " s";
        QCoreApplication::exit(1);
    });

    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_EQ(shown_, 1);
    EXPECT_EQ(leftOpen_, 0) << "the box stayed open";
    EXPECT_EQ(BoxLines(testing::internal::GetCapturedStderr()), "Lumaro: File access denied.\n");
    testing::internal::CaptureStderr();
}

TEST_F(UnattendedErrorBox, APersonReadsTheBoxAgainOnceAttended)
{
    SetErrorBoxesUnattended(true);
    SetErrorBoxesUnattended(false);

    ShowErrorBox("File access denied");

    EXPECT_EQ(leftOpen_, 1) << "the box was shown and waited for OK";
    EXPECT_EQ(BoxLines(testing::internal::GetCapturedStderr()), "");
    testing::internal::CaptureStderr();
}

TEST(RunHandlerTest, HandlerWithoutErrorShowsNothing)
{
    int shown = 0;
    SetErrorBoxHandler([&](const std::string &) { ++shown; });
    bool ran = false;
    RunHandler([&] { ran = true; });
    // The handler refers to a local variable, so it must be removed before the test returns.
    SetErrorBoxHandler({});
    EXPECT_TRUE(ran);
    EXPECT_EQ(shown, 0);
}

} // namespace
