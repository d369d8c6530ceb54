/*
 * Exercises TImage through its real Qt widget. Drawing goes through Canvas(), which makes the
 * picture on first use; the widget must then show that picture unchanged and repaint after later
 * drawing. Mouse presses go the other way, from the window to OnMouseDown. The tests that need
 * paint events or presses show the widget and wait until it is exposed first.
 */
#include "tests/WaitLimits.h"
#include "tests/toolkit/Colours.h"
#include "tests/toolkit/qt/QtPixels.h"
#include "toolkit/TImage.h"
#include "toolkit/qt/QtImage.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(Image, GetsAWhitePictureOfItsOwnSizeAtTheFirstDrawing)
{
    TImage image(300, 200);
    ASSERT_EQ(image.Picture(), nullptr);

    TCanvas &canvas = image.Canvas();

    ASSERT_NE(image.Picture(), nullptr);
    EXPECT_EQ(image.Picture()->Width(), 300);
    EXPECT_EQ(image.Picture()->Height(), 200);
    EXPECT_EQ(PixelAt(*image.Picture(), 0, 0), White);
    EXPECT_EQ(PixelAt(*image.Picture(), 299, 199), White);
    // A second call must hand back the same canvas, so a reference kept from the first one still
    // draws on this picture.
    EXPECT_EQ(&image.Canvas(), &canvas);
}

// The parameter is the stretch flag. Picture and control have the same size here, so it must make
// no difference.
class ImageShows : public testing::TestWithParam<bool> {};

TEST_P(ImageShows, ItsPicturePixelForPixel)
{
    TImage image(30, 20);
    image.SetStretch(GetParam());
    image.Canvas().Brush = {Ruby, TBrushStyle::Solid};
    image.Canvas().FillRect({5, 5, 12, 9});

    const QImage shown = WidgetOf(image)->grab().toImage().convertToFormat(QImage::Format_RGB32);

    EXPECT_TRUE(SamePixels(shown, ImageOf(*image.Picture())));
}

INSTANTIATE_TEST_SUITE_P(
    Image, ImageShows, testing::Bool(), [](const auto &info) { return info.param ? "Stretched" : "AtItsOwnSize"; });

// Counts the control's repaints.
class TPaintCounter : public QObject {
public:
    // Goes up for grab() as well, since that also sends the widget a paint event.
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // False passes the event on; true would keep the widget from painting at all.
        return false;
    }
};

TEST(Image, RepaintsAfterEachBatchOfDrawing)
{
    // Declared before the image, so that the filter outlives the widget it watches.
    TPaintCounter counter;
    TImage image(30, 20);
    WidgetOf(image)->installEventFilter(&counter);
    WidgetOf(image)->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(image), Milliseconds(AnswerLimit)));
    image.Canvas().FillRect({0, 0, 5, 5});
    // Lets the repaint of this first drawing happen now, so that it is not taken for the first
    // batch's.
    QCoreApplication::processEvents();

    // The second round shows that a repaint leaves the control ready to ask for another.
    for (int batch = 1; batch <= 2; ++batch) {
        const int before = counter.Paints;
        image.Canvas().FillRect({0, 0, 5, 5});
        image.Canvas().FillRect({5, 5, 9, 9});
        // Waits for at least one repaint, not one per FillRect, as Qt may merge them. The grab has
        // to come after this, or its own painting would satisfy the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.Paints > before; }, Milliseconds(AnswerLimit)))
            << "batch " << batch << " was not repainted";
        const QImage shown = WidgetOf(image)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(SamePixels(shown, ImageOf(*image.Picture()))) << "batch " << batch;
    }
}

class ImagePress : public testing::TestWithParam<Qt::MouseButton> {};

TEST_P(ImagePress, ReportsThePositionWhateverTheButton)
{
    // Shown on the offscreen platform, so that the presses take the way of
    // the window system's events, double-click detection included.
    TImage image(300, 200);
    WidgetOf(image)->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(image), Milliseconds(AnswerLimit)));
    std::vector<std::pair<int, int>> presses;
    image.OnMouseDown = [&presses](int32_t x, int32_t y) { presses.emplace_back(x, y); };

    QTest::mouseClick(WidgetOf(image)->windowHandle(), GetParam(), Qt::NoModifier, QPoint(123, 45));
    QTest::mouseDClick(WidgetOf(image)->windowHandle(), GetParam(), Qt::ShiftModifier, QPoint(7, 199));

    // The double click counts as two presses, so its position comes twice, and the Shift key held
    // with it changes nothing.
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>> {{123, 45}, {7, 199}, {7, 199}}));
}

INSTANTIATE_TEST_SUITE_P(
    Image, ImagePress, testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton), [](const auto &info) {
        return std::string(info.param == Qt::LeftButton ? "Left" : info.param == Qt::RightButton ? "Right" : "Middle");
    });

} // namespace
