#include "toolkit/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct TextCase {
    const char *name;
    const char *message;
    const char *shown;
};

void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

class ErrorText : public testing::TestWithParam<TextCase> {};

TEST_P(ErrorText, FullStopOnlyAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorText,
    testing::Values(TextCase{"Empty", "", ""},
        TextCase{"EndsInLetter", "Disk full", "Disk full."},
        TextCase{"EndsInDigit", "Error 5", "Error 5."},
        TextCase{"EndsInFullStop", "Done.", "Done."},
        TextCase{"EndsInExclamationMark", "Stop!", "Stop!"},
        TextCase{"EndsInHyphen", "half-", "half-"},
        TextCase{"EndsInQuestionMark", "Why?", "Why?."},
        TextCase{"EndsInSlash", "dir/", "dir/."},
        TextCase{"EndsInBlank", "gap ", "gap "},
        TextCase{"EndsInNonAscii", "Gr\xc3\xbc\xc3\x9f", "Gr\xc3\xbc\xc3\x9f."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RunHandlerTest, ErrorAbandonsHandlerAndShowsTheRealBox)
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton *> buttons;
    QTimer closer;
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

TEST(RunHandlerTest, HandlerWithoutErrorShowsNothing)
{
    int shown = 0;
    SetErrorBoxHandler([&](const QString &) { ++shown; });
    bool ran = false;
    RunHandler([&] { ran = true; });
    SetErrorBoxHandler({});
    EXPECT_TRUE(ran);
    EXPECT_EQ(shown, 0);
}

} // namespace
