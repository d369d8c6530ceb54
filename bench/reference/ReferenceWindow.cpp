// The floor that Qt sets for the game's start-up, memory and idle cost: a
// plain Qt window with the game's menu bar and a 300 x 200 picture, and
// nothing else. Built only for the benchmarks (bench_reference).

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class TPicture : public QWidget {
public:
    explicit TPicture(QWidget *parent)
        : QWidget(parent)
        , image_(QStringLiteral(":/assets/background.bmp"))
    {
        setFixedSize(300, 200);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

void AddMenus(QMenuBar *bar)
{
    QMenu *game = bar->addMenu(QStringLiteral("&Game"));
    game->addAction(QStringLiteral("&New"));
    game->addAction(QStringLiteral("&High Scores"));
    QMenu *stones = game->addMenu(QStringLiteral("&Stones"));
    for (const char *count : {"1&0", "&9", "&8", "&7", "&6", "&5", "&4"})
        stones->addAction(QString::fromLatin1(count))->setCheckable(true);
    game->addAction(QStringLiteral("E&xit"));
    QMenu *about = bar->addMenu(QStringLiteral("&About"));
    about->addAction(QStringLiteral("&Help"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Reference"));
    AddMenus(window.menuBar());
    window.setCentralWidget(new TPicture(&window));
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
