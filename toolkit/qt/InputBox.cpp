#include "toolkit/InputBox.h"

#include "toolkit/qt/NormalState.h"
#include "toolkit/qt/ScreenCentre.h"
#include "toolkit/qt/ScreenText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>

std::string InputBox(const std::string &caption, const std::string &prompt, const std::string &defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    const QString title = ScreenText(caption);
    dialog.setWindowTitle(title);
    dialog.setLabelText(ScreenText(prompt));
    dialog.setTextValue(ScreenText(defaultText));
    // A close button, no help or maximize button.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    if (auto *field = dialog.findChild<QLineEdit *>()) {
        field->setMaxLength(255);
        field->selectAll();
    }
    // Wide enough for the whole caption in the window manager's title bar,
    // whose font the program cannot know: the caption in bold at the
    // program's own size and a quarter more (title fonts run larger), and
    // room for the frame's icon and buttons. A fixed
    // size also keeps window managers from offering to maximize it.
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int width = metrics.horizontalAdvance(title) * 5 / 4 + 6 * metrics.height();
    // The dialog builds its layout when it is first sized; the text field
    // takes the width, and the layout fixes the size.
    dialog.adjustSize();
    if (QLayout *layout = dialog.layout()) {
        const QMargins margins = layout->contentsMargins();
        if (auto *field = dialog.findChild<QLineEdit *>())
            field->setMinimumWidth(width - margins.left() - margins.right());
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    CentreOnScreen(&dialog);
    KeepInNormalState(&dialog);
    return dialog.exec() == QDialog::Accepted ? GameText(dialog.textValue()) : defaultText;
}
