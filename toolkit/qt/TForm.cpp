/*
 * Ties a TForm to the Qt window it creates, passing the caption, menu and controls on to it. The
 * client control becomes the central widget, and the window filters that widget's events to report
 * its first paint through OnFirstFrame. Window() dereferences its pointer unchecked, so calls that
 * go through it need the window alive.
 */
#include "toolkit/qt/NormalState.h"
#include "toolkit/qt/QtForm.h"
#include "toolkit/qt/QtImage.h"
#include "toolkit/qt/QtMenu.h"
#include "toolkit/qt/ScreenCentre.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QTimer>

struct TForm::TPlatform {
    QPointer<TFormWindow> Window;
};

TFormWindow::TFormWindow(TForm &form)
    : QMainWindow(nullptr,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
    , form_(form)
{
    KeepInNormalState(this);
}

bool TFormWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Paint) {
        // Taken off at the first paint, so later repaints do not queue OnFirstFrame again.
        watched->removeEventFilter(this);
        // Once the first frame is on the screen, not before it.
        QTimer::singleShot(0, this, [this] {
            if (form_.OnFirstFrame)
                form_.OnFirstFrame();
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

TForm::TForm()
    : platform_(std::make_unique<TPlatform>())
{
    platform_->Window = new TFormWindow(*this);
}

TForm::~TForm()
{
    // The menu's items go before the actions they stand for.
    menu_.reset();
    // Null if the window has already been deleted; otherwise the controls parented to it go with
    // it.
    if (platform_->Window)
        delete platform_->Window.data();
}

TFormWindow &TForm::Window() const { return *platform_->Window; }

void TForm::SetCaption(const std::string &caption) { Window().setWindowTitle(QString::fromLatin1(caption.c_str())); }

TMainMenu &TForm::Menu()
{
    if (!menu_)
        menu_ = MainMenuOf(Window());
    return *menu_;
}

void TForm::SetClientControl(TImage &control)
{
    Window().setCentralWidget(WidgetOf(control));
    WidgetOf(control)->installEventFilter(&Window());
    // The client area is the control, and the frame cannot be resized.
    Window().layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm::AddHiddenControl(TImage &control, int32_t left, int32_t top)
{
    QWidget *widget = WidgetOf(control);
    // Reparenting puts the widget at the new parent's origin, so the move has to come after it.
    widget->setParent(&Window());
    widget->move(left, top);
    widget->hide();
}

void TForm::CentreOnScreen() { ::CentreOnScreen(&Window()); }
void TForm::Show() { Window().show(); }
void TForm::Hide() { Window().hide(); }
