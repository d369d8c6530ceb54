// The window on a screen scaled by LUMARO_TEST_SCALE, pressed at device
// pixels the way an X server reports them: each cell's four corner device
// pixels act on that cell, and the panel beside the board takes no move.
#include "game/GameState.h"
#include "game/Random.h"
#include "tests/WaitLimits.h"
#include "tests/toolkit/qt/QtPixels.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/qt/QtForm.h"
#include "toolkit/qt/QtImage.h"
#include "toolkit/qt/ScreenText.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

// Read when the application starts, which is after every static of the
// program is made.
const bool Scaled = qputenv("QT_SCALE_FACTOR", LUMARO_TEST_SCALE);

constexpr int Block = 2;

class ScaledWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Scaled);
        SetErrorBoxHandler([this](const std::string &text) { errors_.append(ScreenText(text)); });
        form_ = std::make_unique<TForm1>();
        WidgetOf(*form_)->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*form_), Milliseconds(AnswerLimit)));
        ratio_ = WidgetOf(*form_)->devicePixelRatioF();
        ASSERT_DOUBLE_EQ(ratio_, QByteArray(LUMARO_TEST_SCALE).toDouble());
        const QPoint corner = WidgetOf(*form_->Image1)->mapTo(WidgetOf(*form_), QPoint(0, 0));
        originX_ = static_cast<int>(std::ceil(corner.x() * ratio_ - 1e-9));
        originY_ = static_cast<int>(std::ceil(corner.y() * ratio_ - 1e-9));
        engine_.seed(7);
        SetRandomSource([this](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(engine_); });
    }

    void TearDown() override
    {
        form_.reset();
        SetRandomSource({});
        SetErrorBoxHandler({});
        EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
    }

    // The window as the screen shows it, in device pixels.
    QImage Screen() const { return WidgetOf(*form_)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // A press at device pixel (dx, dy) of the window: Qt hears of it in
    // logical pixels, unrounded.
    void PressDevicePixel(int dx, int dy)
    {
        QWindow *window = WidgetOf(*form_)->windowHandle();
        const QPointF at(dx / ratio_, dy / ratio_);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, at, at, window->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(window, &event);
        }
    }

    // Corner k (0..3: top left, top right, bottom left, bottom right) of
    // picture pixel rectangle (x, y)-(x + size, y + size), in device pixels.
    void PressCorner(int x, int y, int size, int k)
    {
        PressDevicePixel(originX_ + Block * x + (k % 2 ? Block * size - 1 : 0),
            originY_ + Block * y + (k / 2 ? Block * size - 1 : 0));
    }

    // New, then the first stone in column order picked up, pressed in
    // picture pixels.
    void SelectAStoneOfANewGame()
    {
        form_->New1->Click();
        for (int cell = 0; cell < 100 && !StoneSelected; ++cell)
            if (Board(cell / 10, cell % 10) > 0)
                form_->Image1MouseDown(cell / 10 * 20, cell % 10 * 20);
        ASSERT_TRUE(StoneSelected);
    }

    double ratio_ = 1;
    int originX_ = 0, originY_ = 0;
    QStringList errors_;
    std::unique_ptr<TForm1> form_;
    std::mt19937 engine_;
};

TEST_F(ScaledWindow, ShowsEachPicturePixelAsAWholeBlock)
{
    const QImage background = ImageOf(*form_->Image2->Picture()).convertToFormat(QImage::Format_RGB32);
    const QImage shown = Screen().copy(originX_, originY_, 300 * Block, 200 * Block);
    EXPECT_EQ(shown, background.scaled(300 * Block, 200 * Block, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// From a game with a stone selected, a press at each corner of each cell:
// on a stone it selects that stone, on an empty cell it moves the selected
// stone there. Either way the game acts on the pressed cell.
TEST_F(ScaledWindow, EveryCornerOfEveryCellActsOnThatCell)
{
    SelectAStoneOfANewGame();
    const TGameState selected = GameState;
    int wrong = 0;

    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row)
            for (int k = 0; k < 4; ++k) {
                GameState = selected;
                DestCol = DestRow = -1;
                const bool stone = Board(col, row) > 0;
                PressCorner(20 * col, 20 * row, 20, k);
                const bool acted = stone ? StoneSelected && SelCol == col && SelRow == row
                                         : DestCol == col && DestRow == row && Board(col, row) > 0;
                if (!acted && ++wrong <= 5)
                    ADD_FAILURE() << "corner " << k << " of cell " << col << "," << row << " acted elsewhere";
            }
    GameState = selected;
    EXPECT_EQ(wrong, 0);
}

// The first and last device pixels of the side panel, its corners and the
// picture's last device row and column: the selected stone stays.
TEST_F(ScaledWindow, PressesOnThePanelChangeNothing)
{
    SelectAStoneOfANewGame();
    const TGameState selected = GameState;

    for (int k = 0; k < 4; ++k) {
        PressCorner(200, 0, 100, k);
        EXPECT_TRUE(GameState == selected) << "panel corner " << k;
    }
    PressDevicePixel(originX_ + Block * 200, originY_ + Block * 100);
    EXPECT_TRUE(GameState == selected) << "the panel's first device column";
}

} // namespace
