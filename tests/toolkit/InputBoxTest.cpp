/*
 * Runs the modal InputBox and answers it from inside its own event loop. The call blocks until the
 * dialog closes, so two timers are started beforehand: one polls for the dialog, notes what it
 * shows and presses the keys, the other closes it if no answer came in time. Afterwards the noted
 * texts and the returned bytes are compared with the case.
 */
#include "toolkit/InputBox.h"
#include "tests/WaitLimits.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

// The prompt's texts go in and come back as the game's Windows-1252 bytes;
// the dialog shows and takes the screen's characters.
struct TAnswerCase {
    std::string Situation;
    std::string DefaultText;
    // What the field must show, and have selected, before anything is typed.
    QString ShownDefault;
    // Empty: closed with Esc.
    QString Typed;
    std::string Answer;

    friend void PrintTo(const TAnswerCase &Row, std::ostream *Out) { *Out << Row.Situation; }
};

class InputBoxAnswers : public ::testing::TestWithParam<TAnswerCase> {};

TEST_P(InputBoxAnswers, InTheGamesBytes)
{
    const TAnswerCase &row = GetParam();
    // A null title also means that the dialog has not been answered yet.
    QString title, label, shownDefault;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        // The timer goes on firing after the answer, so the title noted below keeps a later tick
        // from typing a second time.
        if (!dialog || !dialog->isVisible() || !title.isNull())
            return;
        title = dialog->windowTitle();
        label = dialog->labelText();
        auto *field = dialog->findChild<QLineEdit *>();
        // Read before any key is sent. It holds the whole default only if all of it is selected,
        // and that selection is also what makes the insert below replace the default instead of
        // adding to it.
        shownDefault = field->selectedText();
        if (row.Typed.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Escape);
            return;
        }
        // As an input method commits it: QTest types only ASCII.
        field->insert(row.Typed);
        QTest::keyClick(field, Qt::Key_Return);
    });
    answerer.start(5);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // Without this an unanswered prompt would hang the test run; closing the dialog lets InputBox
    // return and the test fail.
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        ADD_FAILURE() << "the prompt was not answered within " << AnswerLimit.count() << " s";
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    giveUp.start(AnswerLimit);

    const std::string answer = InputBox("Caf\xE9 \x80 - NAME", "Na\xEFve \x93prompt\x94", row.DefaultText);

    EXPECT_EQ(title, QString::fromUtf8("Caf\u00E9 \u20AC - NAME"));
    EXPECT_EQ(label, QString::fromUtf8("Na\u00EFve \u201Cprompt\u201D"));
    EXPECT_EQ(shownDefault, row.ShownDefault) << "the default text, all selected";
    EXPECT_EQ(answer, row.Answer);
}

// Each character outside the code page comes back as one question mark, also U+1F600, which takes
// two QChars: the four typed characters give "?a?b". The Esc case holds byte 0x81, which
// Windows-1252 leaves unassigned, and must get it back unchanged.
INSTANTIATE_TEST_SUITE_P(Prompt, InputBoxAnswers,
    ::testing::Values(TAnswerCase {"TypedCharactersOfTheCodePage", ">>!!!<<", QStringLiteral(">>!!!<<"),
                          QString::fromUtf8("Zo\u00EB \u20AC\u0152"), "Zo\xEB \x80\x8C"},
        TAnswerCase {"TypedCharactersOutsideTheCodePage", ">>!!!<<", QStringLiteral(">>!!!<<"),
            QString::fromUtf8("\u65E5a\U0001F600b"), "?a?b"},
        TAnswerCase {
            "TypedOverAnAccentedDefault", "Zo\xEB", QString::fromUtf8("Zo\u00EB"), QStringLiteral("Ann"), "Ann"},
        TAnswerCase {
            "EscapeKeepsTheDefaultBytes", "\x80\x81>", QString::fromUtf8("\u20AC\u0081>"), QString(), "\x80\x81>"}),
    [](const auto &info) { return info.param.Situation; });

} // namespace
