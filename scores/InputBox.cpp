/*
 * Asks for one line of text in a modal dialog and returns only once it is closed; cancelling gives
 * the default text, whatever was typed.
 */
#include "scores/InputBox.h"

#include "toolkit/ScreenCentre.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (auto *field = dialog.findChild<QLineEdit *>()) {
        field->setMaxLength(255);
        // With the default text selected, the first key typed replaces it.
        field->selectAll();
    }
    CentreOnScreen(&dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : defaultText;
}
