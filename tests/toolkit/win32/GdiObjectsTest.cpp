#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"
#include "toolkit/TFont.h"
#include "toolkit/win32/GdiText.h"
#include "toolkit/win32/Win32Font.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// How many more GDI objects the process can make: Windows and Wine give each
// process a fixed number, so every object left behind takes one from it.
size_t GdiRoom()
{
    std::vector<HRGN> made;
    while (HRGN region = CreateRectRgn(0, 0, 1, 1))
        made.push_back(region);
    for (HRGN region : made)
        DeleteObject(region);
    return made.size();
}

// What one repaint of the play area does, and more: every operation of the
// canvas, with both brushes, a picture drawn into itself, a font size and a
// picture loaded and a bitmap resized. Only the text and the picture's
// showing use GDI now; the rest keeps to the pictures' own pixels.
class Repaint {
public:
    Repaint()
        : canvas_(picture_)
    {
        picture_.SetSize(300, 200);
        tile_.SetSize(20, 20);
        stone_.SetSize(20, 20);
        stone_.SetTransparent(true);
    }

    void operator()()
    {
        canvas_.Brush = {{255, 255, 255}, TBrushStyle::Solid};
        canvas_.FillRect({0, 0, 300, 200});
        backdrop_.LoadFromFile(":/assets/tiles.bmp");
        canvas_.CopyRect({200, 0, 300, 20}, TCanvas(backdrop_), {0, 0, 100, 20});
        for (int cell = 0; cell < 100; ++cell) {
            canvas_.Draw(20 * (cell % 10), 20 * (cell / 10), tile_);
            canvas_.Draw(20 * (cell % 10), 20 * (cell / 10), stone_);
        }
        canvas_.Draw(5, 5, picture_);
        canvas_.CopyRect({0, 5, 300, 200}, canvas_, {0, 0, 300, 195});
        canvas_.Font.Height = 20;
        canvas_.TextOut(220, 55, "1234");
        canvas_.Font.SetSize(18);
        canvas_.Brush.Style = TBrushStyle::Clear;
        canvas_.TextOut(40, 80, "Game Over");
        PrepareFont(canvas_.Font, "Game Over");
        scratch_.SetSize(scratch_.Width() % 50 + 1, 7);
    }

private:
    TBitmap picture_, tile_, stone_, backdrop_, scratch_;
    TCanvas canvas_;
};

class GdiObjects : public testing::TestWithParam<TTextWriter> {
protected:
    void SetUp() override { ChooseTextWriter(GetParam()); }
    void TearDown() override { ChooseTextWriter(TTextWriter::Automatic); }
};

TEST_P(GdiObjects, RepaintsLeaveNoneBehind)
{
    Repaint repaint;
    // The fonts are made at their first use and kept.
    repaint();
    const size_t room = GdiRoom();

    for (int i = 0; i < 20; ++i)
        repaint();

    EXPECT_EQ(GdiRoom(), room);
}

// The text of a real Windows is GDI's; under Wine it is the glyphs.
INSTANTIATE_TEST_SUITE_P(Text, GdiObjects, testing::Values(TTextWriter::Gdi, TTextWriter::Automatic),
    [](const auto &info) { return info.param == TTextWriter::Gdi ? "WrittenByGdi" : "AsChosen"; });

} // namespace
